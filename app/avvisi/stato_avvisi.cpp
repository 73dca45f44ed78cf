/*
 * Merges the notices of store and player, the network state and the update service into what the
 * notices layer shows. Each source's signal leads to one private method that works out the new
 * value and emits only when it differs from the one shown. Two single-shot timers move things on
 * by themselves: one clears the notice, the other shrinks the offline banner. Sources are optional
 * and held by guarded pointers, so each use checks for null first.
 */
#include "avvisi/stato_avvisi.h"

#include "archivio/in_linea.h"
#include "moduli/chiavi_preferenze.h"
#include "moduli/moduli.h"
#include "player/lettore.h"
#include "stato/stato.h"

#include <cmath>

using namespace Qt::StringLiterals;

StatoAvvisi::StatoAvvisi(QObject *parent)
    : QObject(parent)
{
    _timerAvviso.setSingleShot(true);
    _timerBanner.setSingleShot(true);
    connect(&_timerAvviso, &QTimer::timeout, this, &StatoAvvisi::fineAvviso);
    // The timer runs only while offline, so this just makes the banner compact.
    connect(&_timerBanner, &QTimer::timeout, this, [this] { mettiBanner(_fuoriLinea, true); });
}

void StatoAvvisi::impostaStato(Stato *stato)
{
    if (stato == _stato)
        return;
    // The old source must be cut off, or its signals would still arrive here after the swap.
    if (_stato)
        disconnect(_stato, nullptr, this, nullptr);
    _stato = stato;
    if (stato) {
        connect(stato, &Stato::avvisoCambiato, this, &StatoAvvisi::_daStato);
        connect(stato, &Stato::cambiato, this, &StatoAvvisi::aggiornaOfferta);
    }
    emit fontiCambiate();
    aggiornaOfferta();
}

void StatoAvvisi::impostaLettore(Lettore *lettore)
{
    if (lettore == _lettore)
        return;
    if (_lettore)
        disconnect(_lettore, nullptr, this, nullptr);
    _lettore = lettore;
    // A notice the player already shows is not fetched; only the next change is picked up.
    if (lettore)
        connect(lettore, &Lettore::avvisoCambiato, this, &StatoAvvisi::_daLettore);
    emit fontiCambiate();
}

void StatoAvvisi::impostaInLinea(InLinea *inLinea)
{
    if (inLinea == _inLinea)
        return;
    if (_inLinea)
        disconnect(_inLinea, nullptr, this, nullptr);
    _inLinea = inLinea;
    if (inLinea)
        connect(inLinea, &InLinea::cambiato, this, &StatoAvvisi::_rete);
    emit fontiCambiate();
    // The network state is read at once, since the source may already be offline and not signal
    // again soon.
    _rete();
}

void StatoAvvisi::impostaAggiornamenti(FonteAggiornamenti *aggiornamenti)
{
    if (aggiornamenti == _aggiornamenti)
        return;
    if (_aggiornamenti)
        disconnect(_aggiornamenti, nullptr, this, nullptr);
    _aggiornamenti = aggiornamenti;
    if (aggiornamenti)
        connect(aggiornamenti, &FonteAggiornamenti::cambiato, this, &StatoAvvisi::aggiornaOfferta);
    emit fontiCambiate();
    aggiornaOfferta();
}

void StatoAvvisi::installa()
{
    if (_aggiornamenti && offerta())
        _aggiornamenti->installa();
}

void StatoAvvisi::ignoraOfferta()
{
    // Ignoring needs both sources: one names the version, the other remembers it.
    if (!_stato || !_aggiornamenti)
        return;
    const auto versione = _aggiornamenti->versioneDisponibile();
    if (!versione)
        return;
    // The value is in place before the save's first wait: the offer goes now.
    _stato->scrivi(preferenze::aggiornamentiIgnorata.chiave.toString(), *versione);
    aggiornaOfferta();
}

QString StatoAvvisi::testoPerOfferta(const QString &versione, std::optional<double> progresso)
{
    if (!progresso)
        return u"Ondalia "_s + versione + u" è disponibile · Installa"_s;
    // A progress of 0.42 gives 42%.
    return u"Scarico Ondalia "_s + versione + u"… "_s + QString::number(std::lround(*progresso * 100)) + u'%';
}

void StatoAvvisi::_mostra(const QString &testo)
{
    // Clearing a notice at its source can signal as well; an empty text must not replace the one
    // on show.
    if (testo.isEmpty())
        return;
    _timerAvviso.stop();
    if (testo != _avviso) {
        _avviso = testo;
        emit avvisoCambiato();
    }
    // Started again even for the same text, so a repeated notice stays for the full time counted
    // from its last arrival.
    _timerAvviso.start(_msAvviso);
}

void StatoAvvisi::_daStato()
{
    if (_stato)
        _mostra(_stato->avviso());
}

void StatoAvvisi::_daLettore()
{
    if (_lettore)
        _mostra(_lettore->avviso());
}

// The store's notice is emptied too, so that the same text posted later is a
// change again; the player's is its own.
void StatoAvvisi::fineAvviso()
{
    if (!_avviso.isEmpty()) {
        _avviso.clear();
        emit avvisoCambiato();
    }
    // The store may signal from inside this call; _daStato then passes on an empty text, which
    // _mostra drops.
    if (_stato)
        _stato->mostraAvviso(QString());
}

void StatoAvvisi::_rete()
{
    // Stopped first, so that a timer left from an earlier outage cannot make the banner compact
    // once back online or too early in a new one.
    _timerBanner.stop();
    // Without a source the app counts as online.
    const bool fuori = _inLinea && !_inLinea->valore();
    mettiBanner(fuori, false);
    if (fuori)
        _timerBanner.start(_msBannerPieno);
}

void StatoAvvisi::mettiBanner(bool fuoriLinea, bool compatto)
{
    if (fuoriLinea == _fuoriLinea && compatto == _compatto)
        return;
    _fuoriLinea = fuoriLinea;
    _compatto = compatto;
    emit bannerCambiato();
}

void StatoAvvisi::aggiornaOfferta()
{
    QString testo;
    const auto versione = _aggiornamenti ? _aggiornamenti->versioneDisponibile() : std::nullopt;
    // An offer needs a found version, notices switched on and a version other than the ignored
    // one. In any other case the text stays empty, which is what offerta() reads as no offer.
    if (versione && _stato && moduli::valore(*_stato, preferenze::aggiornamentiAvvisi)
        && moduli::valore(*_stato, preferenze::aggiornamentiIgnorata) != versione)
        testo = testoPerOfferta(*versione, _aggiornamenti->progresso());
    if (testo == _testoOfferta)
        return;
    _testoOfferta = testo;
    emit offertaCambiata();
}
