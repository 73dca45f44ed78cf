/*
 * Stops a run of silent tracks, waits until the server answers and restarts from the first failed
 * one. The guard's verdict enters through dopoEsito, avvia does the stopping, waiting and
 * restarting, and the retry then stays on trial until suPosizione sees sound, or another failure
 * or the timer calls avvia again. Because avvia is suspended at several points, a generation
 * counter tells it on waking whether annulla has ended its run meanwhile.
 */
#include "player/ripresa.h"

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

Ripresa::Ripresa(LettorePerRipresa &lettore, GuardiaSalti &guardia, Tempi tempi)
    : _l(lettore)
    , _guardia(guardia)
    , _tempi(tempi)
{
    _timerProva.setSingleShot(true);
    connect(&_timerProva, &QTimer::timeout, this, &Ripresa::provaScaduta);
}

void Ripresa::dopoEsito(EsitoGuardia esito)
{
    const QString motivo = u"il brano e' finito senza suonare"_s;
    if (esito == EsitoGuardia::raffica) {
        avvia(motivo);
    } else if (esito == EsitoGuardia::fallito) {
        annota(u"brano fallito (%1): %2 di fila"_s.arg(motivo).arg(_guardia.fallimenti()));
        // A single failure is just logged in normal play, but during a trial it is enough to end
        // the recovery.
        if (_stato == Stato::inProva)
            avvia(motivo);
    }
}

// The failed entry's own place when the engine still has it there; else the
// first place that holds its address.
int Ripresa::indicePrimoFallito() const
{
    const std::optional<int> indice = _guardia.primoFallito();
    const std::optional<QString> &indirizzo = _guardia.indirizzoPrimoFallito();
    const QStringList voci = _l.vociMotore();
    // The two lists may differ in length; an index is accepted only if both have it. With 5 engine
    // entries and 4 in the player, 0 to 3 are searched.
    const int n = int(std::min(voci.size(), _l.voci().size()));
    if (indice && indirizzo && *indice >= 0 && *indice < n && voci[*indice] == *indirizzo)
        return *indice;
    if (indirizzo)
        for (int i = 0; i < n; ++i)
            if (voci[i] == *indirizzo)
                return i;
    return indice.value_or(_l.indice());
}

QCoro::Task<> Ripresa::avvia(QString motivo)
{
    // A recovery under way is not started twice, and the clamp below needs at least one entry.
    if (_stato == Stato::inCorso || _l.voci().isEmpty())
        co_return;
    // Read before _stato is overwritten: it decides between a first stop, which leads to a retry,
    // and a failed retry, which ends with a notice.
    const bool eraProva = _stato == Stato::inProva;
    const quint64 g = ++_generazione;
    _stato = Stato::inCorso;
    _timerProva.stop();
    // The fallback index may lie outside the queue, for instance -1, so it is brought into range
    // before it is used.
    const int i = std::clamp(indicePrimoFallito(), 0, int(_l.voci().size()) - 1);
    const BranoRef t = _l.voci().brano(i);
    const QString titolo = eraProva ? u"RIPRESA FALLITA"_s : u"RAFFICA DI SALTI"_s;
    annota(titolo + u" ("_s + motivo + u"): fermo su %1/%2 "_s.arg(i + 1).arg(_l.voci().size()) + titoloEArtista(*t));

    co_await _l.fermaMotore();
    // A changed generation means that a command took over during the wait. Leave at once: the
    // state now belongs to that command.
    if (_generazione != g)
        co_return;
    _guardia.ferma();
    _l.fermoSu(i);

    if (eraProva) {
        _stato = Stato::nessuna;
        _guardia.azzera();
        _l.impostaAvviso(QString());
        _l.impostaAvviso(messaggioRaffica(t->titolo, _l.ultimoErrore().value_or(QString())));
        annota(u"fermo in pausa: "_s + _l.avviso());
        co_return;
    }

    // No generation check is needed right after this: the wait below stops by itself when g is
    // stale, and the check after it covers local tracks too.
    co_await ricaricaAudio(u"raffica di salti"_s);
    const EsitoAttesa esito = co_await aspettaRete(g, t);
    if (_generazione != g)
        co_return;
    if (esito == EsitoAttesa::pronta) {
        // Set before the restart, so that a verdict arriving while the track starts already counts
        // as the trial's.
        _stato = Stato::inProva;
        annota(u"ripresa: riprovo "_s + titoloEArtista(*t));
        _guardia.ripresa();
        _l.riparti(i);
        _generazioneProva = g;
        _timerProva.start(_tempi.limiteProva);
        co_return;
    }
    _stato = Stato::nessuna;
    _guardia.azzera();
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
    if (_stato == Stato::inProva && _guardia.suonato())
        riuscita();
}

void Ripresa::provaScaduta()
{
    // A timeout counts only for the trial that armed the timer. avvia then finds inProva and stops
    // for good instead of retrying.
    if (_generazioneProva == _generazione && _stato == Stato::inProva && !_guardia.suonato())
        avvia(u"nessun suono dopo 30 secondi"_s);
}

void Ripresa::riuscita()
{
    _stato = Stato::nessuna;
    _timerProva.stop();
    _l.dimenticaErrore();
    annota(u"ripresa riuscita: suona di nuovo"_s);
}

void Ripresa::annulla()
{
    // Raised even when idle; any avvia or aspettaRete still suspended sees the new number and
    // quits when it resumes.
    ++_generazione;
    _timerProva.stop();
    if (_stato != Stato::nessuna)
        annota(u"ripresa annullata da un comando"_s);
    _stato = Stato::nessuna;
}

QCoro::Task<Ripresa::EsitoAttesa> Ripresa::aspettaRete(quint64 g, BranoRef t)
{
    // A local or downloaded track does not need the server, so no probe is made.
    if (t->locale() || _l.scaricato(t->id))
        co_return EsitoAttesa::pronta;
    const std::int64_t scadenza = _l.adessoMs() + _tempi.scadenzaRete.count();
    std::int64_t giro = _l.adessoMs();
    bool atteso = false;
    while (_generazione == g) {
        const bool raggiungibile = co_await _l.serverRaggiungibile();
        if (_generazione != g)
            break;
        const std::int64_t ora = _l.adessoMs();
        EsitoAttesa esito = EsitoAttesa::aspetta;
        // The order matters: a long gap wins even if the server now answers, so playback does not
        // restart by itself after a sleep. A round runs from before the pause to after the next
        // probe: with a 60-second threshold, one of 10 minutes gives sospesa.
        if (ora - giro > _tempi.sogliaSospensione.count())
            esito = EsitoAttesa::sospesa; // a short pause took that long: we were not running
        else if (ora > scadenza)
            esito = EsitoAttesa::scaduta;
        else if (raggiungibile)
            esito = EsitoAttesa::pronta;
        if (esito == EsitoAttesa::pronta && atteso)
            annota(u"rete tornata"_s);
        if (esito != EsitoAttesa::aspetta)
            co_return esito;
        // True only in the first round, so the log line and the notice appear once per wait.
        if (!atteso) {
            annota(u"ripresa: server irraggiungibile, aspetto la rete"_s);
            _l.impostaAvviso(u"Connessione assente: riparto da «"_s + t->titolo + u"» appena torna la rete."_s);
        }
        giro = _l.adessoMs();
        co_await asincrono::pausa(this, _tempi.intervalloSonda);
        atteso = true;
    }
    // Reached only when the generation changed; avvia checks that before it looks at the result.
    co_return EsitoAttesa::scaduta;
}

QCoro::Task<> Ripresa::ricaricaAudio(QString motivo)
{
    annota(u"uscita audio: ao-reload ("_s + motivo + u')');
    // A failed reload is logged and swallowed, so the recovery still goes on to the network wait
    // and the retry.
    try {
        co_await _l.ricaricaUscita();
    } catch (const std::exception &e) {
        annota(u"ao-reload non riuscito: "_s + QString::fromUtf8(e.what()));
    }
}
