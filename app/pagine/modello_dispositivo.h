#pragma once

#include "viste/libreria_qml.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Locali;
class Stato;

// The "Sul dispositivo" page: which library it shows (the store's, else the
// one it was opened with), its subtitle, the scanning flag and "Rileggi".
class ModelloDispositivo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY cambiato)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY cambiato)
    Q_PROPERTY(Locali *locali READ locali WRITE impostaLocali NOTIFY cambiato)
    Q_PROPERTY(LibreriaQml mostrata READ mostrata NOTIFY cambiato)
    Q_PROPERTY(QString sottotitolo READ sottotitolo NOTIFY cambiato)
    Q_PROPERTY(bool inLettura READ inLettura NOTIFY cambiato)

public:
    using QObject::QObject;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Stato *stato() const;
    void impostaStato(Stato *stato);
    Locali *locali() const;
    void impostaLocali(Locali *locali);

    LibreriaQml mostrata() const;
    QString sottotitolo() const;
    bool inLettura() const;

    Q_INVOKABLE void rileggi();

signals:
    void cambiato();

private:
    LibreriaQml _libreria;
    QPointer<Stato> _stato;
    QPointer<Locali> _locali;
};
