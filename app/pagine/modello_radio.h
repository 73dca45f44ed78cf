#pragma once

#include "viste/brano_qml.h"
#include "viste/libreria_qml.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Radio;
class Stato;

// The radio page's contents for the library it was opened with, and what
// its cards start. Made again when the library or the favourites change.
class ModelloRadio : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LibreriaQml libreria READ libreria WRITE impostaLibreria NOTIFY fontiCambiate)
    Q_PROPERTY(Stato *stato READ stato WRITE impostaStato NOTIFY fontiCambiate)
    Q_PROPERTY(Radio *radio READ radio WRITE impostaRadio NOTIFY fontiCambiate)
    Q_PROPERTY(BranoQml seme READ seme NOTIFY cambiato)
    Q_PROPERTY(QString testoSeme READ testoSeme NOTIFY cambiato)
    Q_PROPERTY(QVariantList mix READ mix NOTIFY cambiato)
    // "artista" and its label "etichetta".
    Q_PROPERTY(QVariantList artisti READ artisti NOTIFY cambiato)
    Q_PROPERTY(QVariantList ripartiDa READ ripartiDa NOTIFY cambiato)

public:
    using QObject::QObject;

    LibreriaQml libreria() const { return _libreria; }
    void impostaLibreria(const LibreriaQml &libreria);
    Stato *stato() const;
    void impostaStato(Stato *stato);
    Radio *radio() const;
    void impostaRadio(Radio *radio);

    BranoQml seme() const { return _seme; }
    QString testoSeme() const { return _testoSeme; }
    QVariantList mix() const { return _mix; }
    QVariantList artisti() const { return _artisti; }
    QVariantList ripartiDa() const { return _ripartiDa; }

    Q_INVOKABLE void avviaRadio(const BranoQml &seme);
    // Nothing happens for an artist without tracks.
    Q_INVOKABLE void avviaArtista(const QString &nome);

signals:
    void fontiCambiate();
    void cambiato();

private:
    void ricostruisci();

    LibreriaQml _libreria;
    QPointer<Stato> _stato;
    std::shared_ptr<const Libreria> _fatteDi; // what the contents were made from
    QStringList _preferitiDi;
    QPointer<Radio> _radio;
    BranoQml _seme;
    QString _testoSeme;
    QVariantList _mix;
    QVariantList _artisti;
    QVariantList _ripartiDa;
};
