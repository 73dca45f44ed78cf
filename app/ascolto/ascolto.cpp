/*
 * Turns the player's current track and clock into the texts and flags that the views bind to. A
 * player change runs aggiorna, which stores the track before it signals, so the getters that
 * bindings then call read the new one. Lyrics are fed only while seguiTesto counts at least one
 * open view.
 */
#include "ascolto/ascolto.h"

#include "ascolto/regole_ascolto.h"
#include "player/lettore.h"
#include "stato/stato.h"
#include "testi/testo_in_vista.h"

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

Ascolto::Ascolto(Lettore &lettore, Stato &stato, Testi &testi, std::function<qint64()> adessoMs, QObject *parent)
    : QObject(parent)
    , _lettore(lettore)
    , _stato(stato)
    , _coda(lettore)
    , _testo(new TestoInVista(testi, std::move(adessoMs), this))
{
    connect(&_lettore, &Lettore::cambiato, this, &Ascolto::aggiorna);
    connect(&_stato, &Stato::cambiato, this, &Ascolto::cambiato);
    connect(&_lettore, &Lettore::secondiCambiati, this, &Ascolto::secondiCambiati);
    connect(&_lettore, &Lettore::tempoFineCambiato, _testo, [this] {
        if (_seguiTesto)
            _testo->segui(_lettore.tempoFine());
    });
    // The player may already hold a track, and its change signal would have come before these
    // connections.
    aggiorna();
}

Ascolto::~Ascolto() = default;

void Ascolto::aggiorna()
{
    _brano = _lettore.corrente();
    if (_seguiTesto)
        _testo->mostra(_brano);
    emit cambiato();
    // Elapsed and remaining time notify through their own signal, so a track change must emit
    // both.
    emit secondiCambiati();
}

QString Ascolto::copertina() const
{
    return _brano ? BranoQml::copertinaDi(*_brano) : QString();
}

QString Ascolto::formato() const
{
    return _brano ? regoleAscolto::etichettaFormato(_brano->formato) : QString();
}

QString Ascolto::titoloMini() const
{
    return _brano ? _brano->titolo : u"Non in riproduzione"_s;
}

// Nothing under "Non in riproduzione", also while another device plays.
QString Ascolto::secondaRiga() const
{
    return _brano ? regoleAscolto::secondaRiga(artista(), _lettore.inSpecchio(), _lettore.nomeUscita()) : QString();
}

QString Ascolto::rigaSpecchio() const
{
    return _lettore.inSpecchio() ? regoleAscolto::rigaSpecchio(_lettore.nomeUscita()) : QString();
}

bool Ascolto::preferito() const
{
    return _brano && _stato.preferito(*_brano);
}

bool Ascolto::timerAttivo() const
{
    return _lettore.fineTimer().has_value() || _lettore.fineBrano();
}

QString Ascolto::trascorso() const
{
    return regoleAscolto::trascorso(_lettore.secondi());
}

QString Ascolto::rimanente() const
{
    return regoleAscolto::rimanente(_lettore.durata(), _lettore.secondi());
}

void Ascolto::cambiaPreferito()
{
    if (preferibile())
        QCoro::connect(_stato.cambiaPreferito(_brano), this, [] {});
}

void Ascolto::seguiTesto(bool attivo)
{
    // A new view may open before the old one closes: 1, 2, then 1 again, and the lyrics keep
    // following. The floor at 0 matters because -1 would count as true in the checks above.
    _seguiTesto = std::max(0, _seguiTesto + (attivo ? 1 : -1));
    if (attivo) {
        // While the count was 0, track and time changes were not passed on, so catch up now.
        _testo->mostra(_brano);
        _testo->ricomincia();
        _testo->segui(_lettore.tempoFine());
    }
}
