#pragma once

#include "sample/dispositivo.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the "Ascolta su" panel shows: which devices, in which order, with
// which icon and status line, and what it says after a choice.
namespace regoleDispositivi {

struct Riga
{
    QString id;
    QString nome;
    QString etichetta; // the name, " · questo" for this device
    QString stato;     // the grey status line
    QString icona;
    bool questo = false;
    bool uscita = false;
    bool suona = false; // the playing animation runs
};

// The icon's name for a device: the name's "tv" prefix first, then the platform.
QString iconaPiattaforma(const QString &piattaforma, const QString &nome);

// The online devices and this one (first, when the list lacks it), in the
// list's order. `idUscita` empty: this device is the output.
QList<Riga> righe(const QList<Dispositivo> &dispositivi, const QString &idDispositivo, const QString &nome,
                  const QString &piattaforma, const QString &idUscita);

QString suggerimento(int mostrati);
QString avvisoSpostamento(bool riuscito, bool questo, const QString &nome);

} // namespace regoleDispositivi

class RegoleDispositivi : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The rows for the panel from the presence service's fields (its
    // `dispositivi` as QML sees them).
    Q_INVOKABLE static QVariantList righe(const QVariantList &dispositivi, const QString &idDispositivo,
                                          const QString &nome, const QString &idUscita);
    Q_INVOKABLE static QString suggerimento(int mostrati) { return regoleDispositivi::suggerimento(mostrati); }
    Q_INVOKABLE static QString avvisoSpostamento(bool riuscito, bool questo, const QString &nome)
    {
        return regoleDispositivi::avvisoSpostamento(riuscito, questo, nome);
    }
};
