#pragma once

#include "viste/libreria_qml.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Radio;
class Stato;

// The genre grid: the families of a library, largest first, and the line
// that says how many tracks none of them takes.
class ModelloGeneri : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY cambiato)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY cambiato)
    Q_PROPERTY(Radio *radio READ radio WRITE impostaRadio NOTIFY cambiato)
    Q_PROPERTY(QVariantList famiglie READ famiglie NOTIFY cambiato)
    Q_PROPERTY(QString testo READ testo NOTIFY cambiato)

public:
    using QObject::QObject;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Stato *stato() const;
    void impostaStato(Stato *stato);
    Radio *radio() const;
    void impostaRadio(Radio *radio);
    QVariantList famiglie() const { return _famiglie; }
    QString testo() const { return _testo; }

signals:
    void cambiato();

private:
    void ricostruisci();

    LibreriaQml _libreria;
    QPointer<Stato> _stato;
    QPointer<Radio> _radio;
    QVariantList _famiglie;
    QString _testo;
};
