#pragma once

#include "sample/brano.h"
#include "viste/elenco_brani.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Archivio;
class InLinea;

namespace scarica {

// Of the tracks that can be downloaded (local files cannot): how many,
// how many are here, how many are queued or arriving.
struct Conteggio
{
    qsizetype numero = 0;
    qsizetype scaricati = 0;
    qsizetype inFila = 0;
};

Conteggio conta(const QList<BranoRef> &brani, const QSet<QString> &scaricati, const QSet<QString> &inFila);

struct Aspetto
{
    bool visibile = false; // nothing to download: no button at all
    bool completo = false;
    bool abilitato = false;
    bool anello = false; // the progress ring, while something is queued
    double frazione = 0; // what the ring shows
    QString icona;
    QString suggerimento;

    bool operator==(const Aspetto &) const = default;
};

Aspetto aspetto(const Conteggio &c, bool inLinea);
// "Togliere i 12 brani scaricati?"
QString titoloConferma(qsizetype numero);
// The tracks the button acts on.
QList<BranoRef> contati(const QList<BranoRef> &brani);

} // namespace scarica

// The download button's state for a list of tracks, following the archive
// and the online flag, and its two actions.
class StatoScarica : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ElencoBrani *elenco READ elenco WRITE impostaElenco NOTIFY impostazioniCambiate)
    Q_PROPERTY(Archivio *archivio READ archivio WRITE impostaArchivio NOTIFY impostazioniCambiate)
    Q_PROPERTY(InLinea *inLinea READ inLinea WRITE impostaInLinea NOTIFY impostazioniCambiate)
    Q_PROPERTY(bool visibile READ visibile NOTIFY cambiato)
    Q_PROPERTY(bool completo READ completo NOTIFY cambiato)
    Q_PROPERTY(bool abilitato READ abilitato NOTIFY cambiato)
    Q_PROPERTY(bool anello READ anello NOTIFY cambiato)
    Q_PROPERTY(double frazione READ frazione NOTIFY cambiato)
    Q_PROPERTY(QString icona READ icona NOTIFY cambiato)
    Q_PROPERTY(QString suggerimento READ suggerimento NOTIFY cambiato)
    Q_PROPERTY(QString titoloConferma READ titoloConferma NOTIFY cambiato)

public:
    using QObject::QObject;

    ElencoBrani *elenco() const { return _elenco; }
    void impostaElenco(ElencoBrani *elenco);
    Archivio *archivio() const { return _archivio; }
    void impostaArchivio(Archivio *archivio);
    InLinea *inLinea() const { return _inLinea; }
    void impostaInLinea(InLinea *inLinea);

    bool visibile() const { return _aspetto.visibile; }
    bool completo() const { return _aspetto.completo; }
    bool abilitato() const { return _aspetto.abilitato; }
    bool anello() const { return _aspetto.anello; }
    double frazione() const { return _aspetto.frazione; }
    QString icona() const { return _aspetto.icona; }
    QString suggerimento() const { return _aspetto.suggerimento; }
    QString titoloConferma() const { return scarica::titoloConferma(_conteggio.numero); }

    // Queues the list's missing tracks (after whatever is queued).
    Q_INVOKABLE void scarica();
    // Removes the list's downloads; the view asks first.
    Q_INVOKABLE void rimuovi();

signals:
    void impostazioniCambiate();
    void cambiato();

private:
    void aggiorna();

    QPointer<ElencoBrani> _elenco;
    QPointer<Archivio> _archivio;
    QPointer<InLinea> _inLinea;
    scarica::Conteggio _conteggio;
    scarica::Aspetto _aspetto;
};
