// The player's recovery: when tracks end without sound, stop on the first
// that failed, wait for the server and retry it once.
#include "player/lettore.h"
#include "player/testi_errore.h"
#include "registro/registro.h"

#include "asincrono/prossimo_segnale.h"

#include <QTcpSocket>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString titoloEArtista(const Brano &b)
{
    return b.titolo + u" - "_s + b.artista;
}

} // namespace

// raffica starts a recovery from any state but inCorso, which avviaRipresa refuses. fallito alone
// adds a log line, and leads to avviaRipresa just when the failed track was the retry.
void Lettore::dopoEsito(EsitoGuardia esito)
{
    const QString motivo = u"il brano e' finito senza suonare"_s;
    if (esito == EsitoGuardia::raffica) {
        avviaRipresa(motivo);
    } else if (esito == EsitoGuardia::fallito) {
        annota(u"brano fallito (%1): %2 di fila"_s.arg(motivo).arg(_guardia.fallimenti()));
        if (_statoRipresa == Ripresa::inProva)
            avviaRipresa(motivo);
    }
}

int Lettore::indicePrimoFallito() const
{
    // The place is looked up by address because the list may have shifted since the failure. If
    // the address is queued more than once, the first place wins; if it is not found, the guard's
    // index is used, and then the current one.
    if (const auto &indirizzo = _guardia.indirizzoPrimoFallito(); indirizzo && _motore) {
        const QStringList voci = _motore->playlist();
        for (int i = 0; i < std::min(voci.size(), _coda.size()); ++i)
            if (voci[i] == *indirizzo)
                return i;
    }
    return _guardia.primoFallito().value_or(_indice);
}

QCoro::Task<> Lettore::avviaRipresa(QString motivo)
{
    // A recovery under way is left to finish, while one in its retry may be entered again. The
    // empty queue is excluded because the clamp below needs at least one item.
    if (_statoRipresa == Ripresa::inCorso || _coda.isEmpty())
        co_return;
    const bool eraProva = _statoRipresa == Ripresa::inProva;
    // Each recovery keeps its own number in g. After a wait, a different _generazioneRipresa means
    // that a command or a newer recovery took over, and this one must not write to the player any
    // more.
    const quint64 g = ++_generazioneRipresa;
    _statoRipresa = Ripresa::inCorso;
    _timerProva.stop();
    const int i = std::clamp(indicePrimoFallito(), 0, int(_coda.size()) - 1);
    const BranoRef t = _coda[i];
    const QString titolo = eraProva ? u"RIPRESA FALLITA"_s : u"RAFFICA DI SALTI"_s;
    annota(titolo + u" ("_s + motivo + u"): fermo su %1/%2 "_s.arg(i + 1).arg(_coda.size()) + titoloEArtista(*t));

    co_await fermaMpv();
    if (_generazioneRipresa != g)
        co_return;
    // The player's fields are set after the engine has stopped and the number has been checked, so
    // a cancelled recovery does not move the index.
    _indice = i;
    impostaSecondi(0);
    impostaTempoFine(0);
    _staSuonando = false;
    _guardia.ferma();
    emit cambiato();

    // Second pass: the retry failed too, so the player stays stopped with a notice instead of
    // looping between retry and failure.
    if (eraProva) {
        _statoRipresa = Ripresa::nessuna;
        _guardia.azzera();
        impostaAvviso(QString());
        impostaAvviso(messaggioRaffica(t->titolo, _ultimoErrore.value_or(QString())));
        annota(u"fermo in pausa: "_s + _avviso);
        co_return;
    }

    co_await ricaricaAudio(u"raffica di salti"_s);
    const EsitoAttesa esito = co_await aspettaRete(g, t);
    if (_generazioneRipresa != g)
        co_return;
    // inProva is set before riparti, so a failure reported while the track restarts already counts
    // as a failed retry.
    if (esito == EsitoAttesa::pronta) {
        _statoRipresa = Ripresa::inProva;
        annota(u"ripresa: riprovo "_s + titoloEArtista(*t));
        _guardia.ripresa();
        riparti(i);
        _generazioneProva = g;
        _timerProva.start(_tempi.limiteProva);
        co_return;
    }
    _statoRipresa = Ripresa::nessuna;
    _guardia.azzera();
    impostaAvviso(QString());
    if (esito == EsitoAttesa::sospesa) {
        impostaAvviso(u"Il telefono ha sospeso l'app mentre aspettavo la rete: non riparto da solo. Mi sono fermato su «"_s
                      + t->titolo + u"»: premi Play per riprovare."_s);
        annota(u"ripresa abbandonata: app sospesa durante l'attesa della rete"_s);
    } else {
        impostaAvviso(u"Senza connessione da troppo tempo. Mi sono fermato su «"_s + t->titolo
                      + u"»: premi Play per riprovare."_s);
        annota(u"ripresa abbandonata: rete assente"_s);
    }
}

void Lettore::provaScaduta()
{
    // Three conditions keep a late timeout harmless: the retry must be of the current recovery,
    // still undecided, and without sound so far.
    if (_generazioneProva == _generazioneRipresa && _statoRipresa == Ripresa::inProva && !_guardia.suonato())
        avviaRipresa(u"nessun suono dopo 30 secondi"_s);
}

void Lettore::ripresaRiuscita()
{
    _statoRipresa = Ripresa::nessuna;
    _timerProva.stop();
    _ultimoErrore.reset();
    annota(u"ripresa riuscita: suona di nuovo"_s);
}

void Lettore::annullaRipresa()
{
    // Raised even when no recovery is active; a suspended avviaRipresa sees the new number and
    // returns without touching the state set here.
    ++_generazioneRipresa;
    _timerProva.stop();
    if (_statoRipresa != Ripresa::nessuna)
        annota(u"ripresa annullata da un comando"_s);
    _statoRipresa = Ripresa::nessuna;
}

QCoro::Task<Lettore::EsitoAttesa> Lettore::aspettaRete(quint64 g, BranoRef t)
{
    if (t->locale() || fileScaricato(t->id).has_value())
        co_return EsitoAttesa::pronta;
    // The deadline is fixed once for the whole wait, while giro moves on with each round to
    // measure how long that round took.
    const std::int64_t scadenza = adessoMs() + _tempi.scadenzaRete.count();
    std::int64_t giro = adessoMs();
    bool atteso = false;
    while (_generazioneRipresa == g) {
        const bool raggiungibile = co_await serverRaggiungibile();
        if (_generazioneRipresa != g)
            break;
        const std::int64_t ora = adessoMs();
        EsitoAttesa esito = EsitoAttesa::aspetta;
        // Tested first: when the app was suspended for long, a server that answers now must not
        // restart playback unasked.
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
        // The log line and the notice go out on the first failed round and are not repeated by
        // later ones.
        if (!atteso) {
            annota(u"ripresa: server irraggiungibile, aspetto la rete"_s);
            impostaAvviso(u"Connessione assente: riparto da «"_s + t->titolo + u"» appena torna la rete."_s);
        }
        giro = adessoMs();
        co_await asincrono::pausa(this, _tempi.intervalloSonda);
        atteso = true;
    }
    co_return EsitoAttesa::scaduta;
}

// A plain TCP connection to the stream host, closed at once.
QCoro::Task<bool> Lettore::serverRaggiungibile()
{
    if (!_api)
        co_return false;
    // The track id is a placeholder: just the scheme, host and port of the address are used, and
    // no stream is requested.
    const QUrl url(_api->flusso(u"x"_s, std::nullopt));
    // A child of the player: if the player goes, so does the socket, and this
    // wait never resumes.
    QTcpSocket *presa = new QTcpSocket(this);
    // A port written in the address wins; without one, https gives 443 and other schemes give 80.
    presa->connectToHost(url.host(), quint16(url.port(url.scheme() == u"https" ? 443 : 80)));
    // One limit covers all the state changes of a connection. If it were 5 s and the host lookup
    // took 2 s, the next wait would get the remaining 3 s, not a new 5.
    const std::int64_t limite = adessoMs() + _tempi.limiteSonda.count();
    while (presa->state() != QAbstractSocket::ConnectedState && presa->state() != QAbstractSocket::UnconnectedState) {
        const std::int64_t resta = limite - adessoMs();
        if (resta <= 0)
            break;
        co_await asincrono::prossimoSegnale(presa, &QAbstractSocket::stateChanged, std::chrono::milliseconds(resta));
    }
    // Read before abort(), which puts the socket back to unconnected and would turn each result
    // into false.
    const bool connessa = presa->state() == QAbstractSocket::ConnectedState;
    presa->abort();
    // Deletion is left to the event loop, since this coroutine may have been resumed from the
    // socket's own signal.
    presa->deleteLater();
    co_return connessa;
}

QCoro::Task<> Lettore::ricaricaAudio(QString motivo)
{
    if (!_motore)
        co_return;
    annota(u"uscita audio: ao-reload ("_s + motivo + u')');
    const QStringList ricarica(u"ao-reload"_s);
    // An error from the engine ends here as a log line, so avviaRipresa carries on to the network
    // wait.
    try {
        co_await _motore->comando(ricarica);
    } catch (const std::exception &e) {
        annota(u"ao-reload non riuscito: "_s + QString::fromUtf8(e.what()));
    }
}
