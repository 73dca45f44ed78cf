/*
 * Brings playback back after tracks that ended without sound. dopoEsito turns the guard's verdict
 * into a call of avvia, which halts the engine, reloads the audio output, waits for the network
 * and retries the track. suPosizione closes the retry as a success, while a timeout or a further
 * failure calls avvia again, and that second pass stops instead of retrying. avvia and annulla
 * both raise _generazione, so a coroutine that wakes to a number other than its own leaves the
 * player alone.
 */
#include "player/ripresa.h"

#include "player/lettore.h"
#include "player/testi_errore.h"
#include "registro/registro.h"

#include "asincrono/prossimo_segnale.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString titoloEArtista(const Brano &b)
{
    return b.titolo + u" - "_s + b.artista;
}

} // namespace

Ripresa::Ripresa(Lettore &lettore)
    : _l(lettore)
{
    _timerProva.setSingleShot(true);
    connect(&_timerProva, &QTimer::timeout, this, &Ripresa::provaScaduta);
}

// Outside a retry a lone failure is just logged and it takes a raffica to start the recovery;
// during a retry one failure is enough to end it.
void Ripresa::dopoEsito(EsitoGuardia esito)
{
    const QString motivo = u"il brano e' finito senza suonare"_s;
    if (esito == EsitoGuardia::raffica) {
        avvia(motivo);
    } else if (esito == EsitoGuardia::fallito) {
        annota(u"brano fallito (%1): %2 di fila"_s.arg(motivo).arg(_l._guardia.fallimenti()));
        if (_stato == Stato::inProva)
            avvia(motivo);
    }
}

// The failed entry's own place when the engine still has it there; else the
// first place that holds its address.
int Ripresa::indicePrimoFallito() const
{
    const std::optional<int> indice = _l._guardia.primoFallito();
    const std::optional<QString> &indirizzo = _l._guardia.indirizzoPrimoFallito();
    const QStringList voci = _l._motore->playlist();
    // The engine's list and the queue can differ in length, so an index counts as valid only below
    // the shorter of the two.
    const int n = int(std::min(voci.size(), _l._coda.size()));
    // Checking the remembered place first matters when an address is queued twice: with x y x and
    // a failure at 2 this returns 2, where the scan below would return 0.
    if (indice && indirizzo && *indice >= 0 && *indice < n && voci[*indice] == *indirizzo)
        return *indice;
    if (indirizzo)
        for (int i = 0; i < n; ++i)
            if (voci[i] == *indirizzo)
                return i;
    return indice.value_or(_l._indice);
}

QCoro::Task<> Ripresa::avvia(QString motivo)
{
    // An empty queue has to leave here, because the clamp below would get an upper bound of -1
    // under its lower bound of 0.
    if (_stato == Stato::inCorso || _l._coda.isEmpty())
        co_return;
    // Read before _stato is overwritten: it decides further down between a retry and the final
    // stop.
    const bool eraProva = _stato == Stato::inProva;
    const quint64 g = ++_generazione;
    _stato = Stato::inCorso;
    _timerProva.stop();
    const int i = std::clamp(indicePrimoFallito(), 0, int(_l._coda.size()) - 1);
    const BranoRef t = _l._coda.brano(i);
    const QString titolo = eraProva ? u"RIPRESA FALLITA"_s : u"RAFFICA DI SALTI"_s;
    annota(titolo + u" ("_s + motivo + u"): fermo su %1/%2 "_s.arg(i + 1).arg(_l._coda.size()) + titoloEArtista(*t));

    co_await _l.fermaMpv();
    if (_generazione != g)
        co_return;
    _l._indice = i;
    _l.impostaSecondi(0);
    _l.impostaTempoFine(0);
    _l._staSuonando = false;
    _l._guardia.ferma();
    emit _l.cambiato();

    if (eraProva) {
        _stato = Stato::nessuna;
        _l._guardia.azzera();
        _l.impostaAvviso(QString());
        _l.impostaAvviso(messaggioRaffica(t->titolo, _l._ultimoErrore.value_or(QString())));
        annota(u"fermo in pausa: "_s + _l._avviso);
        co_return;
    }

    co_await ricaricaAudio(u"raffica di salti"_s);
    const EsitoAttesa esito = co_await aspettaRete(g, t);
    if (_generazione != g)
        co_return;
    if (esito == EsitoAttesa::pronta) {
        _stato = Stato::inProva;
        annota(u"ripresa: riprovo "_s + titoloEArtista(*t));
        _l._guardia.ripresa();
        _l.riparti(i);
        // Ties the timer to this recovery, so that provaScaduta ignores a timeout that belongs to
        // an earlier one.
        _generazioneProva = g;
        _timerProva.start(_l._tempi.limiteProva);
        co_return;
    }
    _stato = Stato::nessuna;
    _l._guardia.azzera();
    _l.impostaAvviso(QString());
    if (esito == EsitoAttesa::sospesa) {
        _l.impostaAvviso(u"Il telefono ha sospeso l'app mentre aspettavo la rete: non riparto da solo. Mi sono fermato su «"_s
                         + t->titolo + u"»: premi Play per riprovare."_s);
        annota(u"ripresa abbandonata: app sospesa durante l'attesa della rete"_s);
    } else {
        _l.impostaAvviso(u"Senza connessione da troppo tempo. Mi sono fermato su «"_s + t->titolo
                         + u"»: premi Play per riprovare."_s);
        annota(u"ripresa abbandonata: rete assente"_s);
    }
}

void Ripresa::suPosizione()
{
    // suonato() may also hold outside a retry, so the state is tested first.
    if (_stato == Stato::inProva && _l._guardia.suonato())
        riuscita();
}

void Ripresa::provaScaduta()
{
    if (_generazioneProva == _generazione && _stato == Stato::inProva && !_l._guardia.suonato())
        avvia(u"nessun suono dopo 30 secondi"_s);
}

void Ripresa::riuscita()
{
    _stato = Stato::nessuna;
    _timerProva.stop();
    _l._ultimoErrore.reset();
    annota(u"ripresa riuscita: suona di nuovo"_s);
}

void Ripresa::annulla()
{
    // Stopping the timer is not enough: avvia may be suspended in a wait, and the new number makes
    // it return at its next check.
    ++_generazione;
    _timerProva.stop();
    if (_stato != Stato::nessuna)
        annota(u"ripresa annullata da un comando"_s);
    _stato = Stato::nessuna;
}

QCoro::Task<Ripresa::EsitoAttesa> Ripresa::aspettaRete(quint64 g, BranoRef t)
{
    // A local or downloaded track needs no server, so it can be retried at once.
    if (t->locale() || _l.fileScaricato(t->id).has_value())
        co_return EsitoAttesa::pronta;
    const std::int64_t scadenza = _l.adessoMs() + _l._tempi.scadenzaRete.count();
    std::int64_t giro = _l.adessoMs();
    bool atteso = false;
    while (_generazione == g) {
        bool raggiungibile = false;
        if (_l.serverRaggiungibile)
            raggiungibile = co_await _l.serverRaggiungibile();
        if (_generazione != g)
            break;
        const std::int64_t ora = _l.adessoMs();
        EsitoAttesa esito = EsitoAttesa::aspetta;
        // The order decides. A suspension wins over a reachable server, so music does not start by
        // itself long after the fact, and an expired deadline wins over a probe that succeeds too
        // late.
        if (ora - giro > _l._tempi.sogliaSospensione.count())
            esito = EsitoAttesa::sospesa; // a short pause took that long: we were not running
        else if (ora > scadenza)
            esito = EsitoAttesa::scaduta;
        else if (raggiungibile)
            esito = EsitoAttesa::pronta;
        if (esito == EsitoAttesa::pronta && atteso)
            annota(u"rete tornata"_s);
        if (esito != EsitoAttesa::aspetta)
            co_return esito;
        if (!atteso) {
            annota(u"ripresa: server irraggiungibile, aspetto la rete"_s);
            _l.impostaAvviso(u"Connessione assente: riparto da «"_s + t->titolo + u"» appena torna la rete."_s);
        }
        // Taken right before the pause, so the next comparison spans the pause and one probe. With
        // a threshold of, say, 60 s, a 5 s pause that ends after 10 minutes gives 600 > 60 and
        // counts as a suspension.
        giro = _l.adessoMs();
        co_await asincrono::pausa(this, _l._tempi.intervalloSonda);
        atteso = true;
    }
    // Reached when the generation changed; avvia checks that before it looks at the result, so
    // this value is not acted on.
    co_return EsitoAttesa::scaduta;
}

QCoro::Task<> Ripresa::ricaricaAudio(QString motivo)
{
    annota(u"uscita audio: ao-reload ("_s + motivo + u')');
    // A failed reload is logged and swallowed, so the recovery still goes on to wait for the
    // network.
    try {
        co_await _l._motore->ricaricaUscita();
    } catch (const std::exception &e) {
        annota(u"ao-reload non riuscito: "_s + QString::fromUtf8(e.what()));
    }
}
