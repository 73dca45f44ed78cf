#pragma once

#include "viste/libreria_qml.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The genre grid: the families of a library, largest first, and the line
// that says how many tracks none of them takes.
class ModelloGeneri : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY cambiato)
    Q_PROPERTY(QVariantList famiglie READ famiglie NOTIFY cambiato)
    Q_PROPERTY(QString testo READ testo NOTIFY cambiato)

public:
    using QObject::QObject;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    QVariantList famiglie() const { return _famiglie; }
    QString testo() const { return _testo; }

signals:
    void cambiato();

private:
    LibreriaQml _libreria;
    QVariantList _famiglie;
    QString _testo;
};
