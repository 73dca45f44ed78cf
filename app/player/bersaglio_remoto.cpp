/*
 * Mirrors the playback of another device: commands go out through the output, and its reports come
 * back through mostra as a queue, an index and a position. Between reports a timer moves the
 * position on from the last known one. Most commands also change the display at once through
 * ottimista, and the time stamped by invia keeps reports made before the command from undoing
 * that. diventa saves the local queue and must come before any command, since invia uses the
 * output unchecked; smetti ends the mirroring.
 */
#include "player/bersaglio_remoto.h"

#include "json/valori_json.h"
#include "registro/registro.h"
#include "sample/album.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// Keeps up to 50 tracks before i, but slides back near the end so the window stays full. With n
// 1000 and dimensione 300, i 400 gives 350, i 980 gives 700 and i 20 gives 0.
int inizioFinestra(int i, int n, int dimensione)
{
    return std::max(0, std::min(i - 50, n - dimensione));
}

namespace {

constexpr std::int64_t scartoMassimoMs = 24 * 3600 * 1000;

QCoro::Task<> fatto()
{
    co_return;
}

// A track of the output's queue that this library does not have: enough to
// show it. Its album holds it, so the usual album link works.
BranoRef segnaposto(const QJsonObject &stato, const QString &id)
{
    auto b = std::make_shared<Brano>();
    b->id = id;
    b->titolo = stato.value(u"title").isString() ? stato.value(u"title").toString() : u"Brano"_s;
    b->artista = stato.value(u"artist").toString();
    // Clamped before rounding, so a huge or negative duration from the other device still fits an
    // int.
    b->durataSecondi = int(std::lround(std::clamp(stato.value(u"duration").toDouble(), 0.0, 1e7)));
    if (stato.value(u"cover").isString())
        b->copertina = stato.value(u"cover").toString();
    auto album = std::make_shared<Album>();
    album->copertina = b->copertina.value_or(QString());
    Album::unisci(album, {b});
    return album->brani.first();
}

} // namespace

Specchio::Specchio(LettorePerSpecchio &lettore, QObject *contesto, Tempi tempi)
    : _l(lettore)
    , _tempi(tempi)
{
    _orologio.setInterval(_tempi.orologio);
    QObject::connect(&_orologio, &QTimer::timeout, contesto, [this] { stimaTempo(); });
    _timerVolume.setSingleShot(true);
    _timerVolume.setInterval(_tempi.volume);
    // impostaVolume restarts this timer, so a dragged slider sends just its last value, as a whole
    // percentage: 0.456 goes out as 46.
    QObject::connect(&_timerVolume, &QTimer::timeout, contesto, [this] {
        if (_uscita)
            invia(u"volume"_s, int(std::lround(_l.volume() * 100)));
    });
}

void Specchio::diventa(UscitaRemota *uscita)
{
    if (!uscita)
        return;
    // Only the first output takes the snapshot; moving from one output to another keeps the local
    // queue saved at the start.
    if (!_uscita) {
        _l.rispecchia(this);
        _salvataggio = Salvataggio{_l.voci().brani(), _l.indice(), _l.secondi()};
        // Until the output's first report: this queue, paused where it is.
        _posRemota = _l.tempoFine();
        _istanteRemoto = _l.oraMs();
        _l.segnaSuonando(false);
        _ultimoAt.reset();
        _scarto.reset();
        _istanteComando.reset();
        _orologio.start();
        annota(u"l'audio esce da un altro dispositivo: questo lo rispecchia"_s);
    }
    _uscita = uscita;
    _l.notifica();
}

void Specchio::smetti(bool arriva)
{
    if (!_uscita)
        return;
    _uscita = nullptr;
    _orologio.stop();
    _timerVolume.stop();
    _indiciRemoti.clear();
    _ultimoAt.reset();
    _scarto.reset();
    _istanteComando.reset();
    const std::optional<Salvataggio> salvato = std::exchange(_salvataggio, std::nullopt);
    // When the audio arrives here the mirrored queue stays; otherwise the queue, index and
    // position saved by diventa come back. Both ways end paused.
    if (arriva || !salvato) {
        _l.nuovaGenerazione();
    } else {
        _l.ripristina(salvato->coda, salvato->indice, salvato->secondi);
    }
    _l.tornaQui();
    _l.segnaSuonando(false);
    annota(arriva ? u"l'audio torna su questo dispositivo"_s : u"fine del rispecchiamento"_s);
    _l.notifica();
}

Specchio::Esito Specchio::mostra(const QJsonObject &stato, const std::function<BranoRef(const QString &)> &trova)
{
    if (!_uscita)
        return Esito::vecchio;
    const QString dispositivo = _uscita->dispositivoUscita();
    // Another device has another clock, so neither the last report time nor the offset carries
    // over.
    if (dispositivo != _dispositivoAt) {
        _dispositivoAt = dispositivo;
        _ultimoAt.reset();
        _scarto.reset();
    }
    // A time far from ours is no time: the output's clock cannot be that
    // wrong, and the sums below must not overflow.
    const std::int64_t ora = _l.oraMs();
    const QJsonValue valoreAt = stato.value(u"at");
    const bool plausibile = valoreAt.isDouble() && valoreAt.toInteger() >= ora - scartoMassimoMs
                            && valoreAt.toInteger() <= ora + scartoMassimoMs;
    const QJsonValue at = plausibile ? valoreAt : QJsonValue();
    if (at.isDouble()) {
        const std::int64_t istante = at.toInteger();
        if (_ultimoAt && istante <= *_ultimoAt)
            return Esito::vecchio;
        _ultimoAt = istante;
        // How far the output's clock is ahead of ours, at least: a report is
        // read after it was made.
        _scarto = std::max(_scarto.value_or(std::numeric_limits<std::int64_t>::min()), istante - ora);
        if (_istanteComando && istante < *_istanteComando + *_scarto)
            return Esito::anteriore;
    }
    const QJsonArray ids = stato.value(u"queue").toArray();
    // Places in the output's queue are ints here: what another device sends
    // is kept where their sums still fit.
    constexpr qint64 postoMassimo = std::numeric_limits<int>::max() / 2;
    const qint64 i0 = std::clamp<qint64>(stato.value(u"index").toInteger(0), -1, postoMassimo);
    const qint64 off = std::clamp<qint64>(stato.value(u"queueOffset").toInteger(0), 0, postoMassimo);
    QList<BranoRef> nuova;
    QList<int> indici;
    qsizetype c = 0;
    // Unknown tracks are left out, so indici maps each shown row to its place in the output's
    // queue: offset 100 with the second of three ids unknown gives 100 and 102.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const BranoRef b = trova(valoriJson::testoDi(ids[i]));
        if (!b)
            continue;
        if (i == i0)
            c = nuova.size();
        nuova.append(b);
        indici.append(int(off + i));
    }
    const QJsonValue idCorrente = stato.value(u"trackId");
    // trackId wins over the queue index: when the row found is another track, or there is none,
    // the current one is inserted. With offset 0 and index -1 its place is -1, which salta
    // refuses.
    if (idCorrente.isString() && (nuova.isEmpty() || nuova[c]->id != idCorrente.toString())) {
        BranoRef b = trova(idCorrente.toString());
        if (!b)
            b = segnaposto(stato, idCorrente.toString());
        c = std::clamp<qsizetype>(c, 0, nuova.size());
        nuova.insert(c, b);
        indici.insert(c, int(off + i0));
    }
    _indiciRemoti = indici;
    _l.segnaSuonando(stato.value(u"isPlaying").toBool(false));
    _posRemota = stato.value(u"position").toDouble(0);
    _istanteRemoto = at.isDouble() ? at.toInteger() : _l.oraMs();
    _l.mostraCoda(nuova, nuova.isEmpty() ? -1 : int(c));
    // After mostraCoda, so that the position is capped by the new track's length.
    stimaTempo();
    return Esito::mostrato;
}

// Needs an output. The time is noted before sending, for mostra to compare reports with.
void Specchio::invia(const QString &azione, const QJsonValue &valore)
{
    _istanteComando = _l.oraMs();
    _uscita->comanda(azione, valore);
}

// Freezes the display at the current position without sending a command.
void Specchio::silenzio()
{
    if (!_uscita)
        return;
    _posRemota = _l.tempoFine();
    _istanteRemoto = _l.oraMs();
    _l.segnaSuonando(false);
    stimaTempo();
    _l.notifica();
}

void Specchio::stimaTempo()
{
    if (!_uscita)
        return;
    double e = _posRemota;
    // While playing, a position of 60 s taken 2500 ms ago shows as 62.5. A length below 1 s sets
    // no cap.
    if (_l.staSuonando())
        e += double(_l.oraMs() - _istanteRemoto) / 1000;
    const BranoRef b = _l.corrente();
    if (b && b->durataSecondi >= 1)
        e = std::min(e, double(b->durataSecondi));
    e = std::max(e, 0.0);
    _l.mostraPosizione(e);
}

// Shows a command's expected result before the output confirms it. A valid new index restarts at 0
// whatever pos says; an index out of range is ignored and the position kept.
void Specchio::ottimista(std::optional<int> nuovoIndice, std::optional<double> pos, std::optional<bool> suonaOra)
{
    if (suonaOra)
        _l.segnaSuonando(*suonaOra);
    if (nuovoIndice && *nuovoIndice >= 0 && *nuovoIndice < _l.voci().size()) {
        _l.segnaIndice(*nuovoIndice);
        pos = 0;
    }
    _posRemota = pos.value_or(_l.tempoFine());
    _istanteRemoto = _l.oraMs();
    stimaTempo();
    _l.notifica();
}

void Specchio::riproduci(const QList<BranoRef> &brani, int da, bool casuale)
{
    if (brani.isEmpty())
        return;
    da = int(std::clamp<qsizetype>(da, 0, brani.size() - 1));
    QList<BranoRef> tenuti;
    int i = 0;
    for (qsizetype k = 0; k < brani.size(); ++k) {
        if (brani[k]->locale())
            continue;
        // Local files are dropped, so the start is counted again among the kept tracks: da 3 with
        // one local file before it becomes 2.
        if (k == da)
            i = int(tenuti.size());
        tenuti.append(brani[k]);
    }
    if (tenuti.isEmpty())
        return;
    const int n = int(tenuti.size());
    const int b = inizioFinestra(i, n);
    const QList<BranoRef> finestra = tenuti.mid(b, 300);
    QJsonArray ids;
    for (const BranoRef &t : finestra)
        ids.append(t->id);
    invia(u"play_tracks"_s, QJsonObject{{u"trackIds"_s, ids}, {u"startIndex"_s, i - b}, {u"shuffle"_s, casuale}});
    // The shuffled order is the output's to choose, so the display waits for its report.
    if (casuale)
        return;
    // The output's new queue is this window; its next report says for sure.
    _indiciRemoti.clear();
    for (int k = 0; k < finestra.size(); ++k)
        _indiciRemoti.append(k);
    _l.mostraCoda(finestra, i - b);
    ottimista(std::nullopt, 0.0, true);
}

void Specchio::salta(int indice)
{
    // Rows without a known place in the output's queue cannot be asked for; before the first
    // report or riproduci there are none.
    if (indice < 0 || indice >= _l.voci().size() || indice >= _indiciRemoti.size() || _indiciRemoti[indice] < 0)
        return;
    invia(u"play_queue_index"_s, _indiciRemoti[indice]);
    ottimista(indice, std::nullopt, true);
}

void Specchio::avanti()
{
    if (_l.voci().isEmpty())
        return;
    invia(u"next"_s);
    // On the last track the new index is out of range, so the shown track stays until the output
    // reports.
    ottimista(_l.indice() + 1, std::nullopt, true);
}

void Specchio::indietro()
{
    if (_l.voci().isEmpty())
        return;
    invia(u"prev"_s);
    // Past 3 seconds the display restarts the same track; earlier it goes one back, stopping at
    // the first.
    if (_l.tempoFine() > 3)
        ottimista(std::nullopt, 0.0, std::nullopt);
    else
        ottimista(std::max(_l.indice() - 1, 0), std::nullopt, std::nullopt);
}

void Specchio::vaiA(double frazione)
{
    const BranoRef b = _l.corrente();
    if (!b)
        return;
    // The output takes seconds, not a fraction: 0.25 of a 200 s track sends 50.
    const double x = b->durataSecondi * std::clamp(frazione, 0.0, 1.0);
    invia(u"seek"_s, x);
    ottimista(std::nullopt, x, std::nullopt);
}

void Specchio::playPausa()
{
    if (!_l.corrente())
        return;
    invia(_l.staSuonando() ? u"pause"_s : u"play"_s);
    ottimista(std::nullopt, std::nullopt, !_l.staSuonando());
}

void Specchio::pausa()
{
    // The check keeps a repeated pause from becoming a play, as playPausa flips the shown state.
    if (_l.staSuonando())
        playPausa();
}

void Specchio::riprendi()
{
    if (!_l.staSuonando())
        playPausa();
}

void Specchio::impostaVolume(double volume)
{
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == _l.volume())
        return;
    // The new volume shows at once; sending waits for the timer, which reads it back from the
    // player.
    _l.segnaVolume(volume);
    _timerVolume.start();
    _l.notifica();
}

void Specchio::rifiuta(const QString &finale)
{
    _l.avvisa(u"Mentre l'audio esce da "_s + _uscita->nomeUscita() + finale);
}

// Queue edits are refused with a notice and change nothing; the finished task lets callers wait as
// usual.
QCoro::Task<> Specchio::inserisci(QList<BranoRef>, Coda::Dove)
{
    rifiuta(u" si può solo far partire un brano."_s);
    return fatto();
}

QCoro::Task<> Specchio::togli(int)
{
    rifiuta(u" la coda si cambia da quel dispositivo."_s);
    return fatto();
}

QCoro::Task<> Specchio::sposta(int, int, std::optional<bool>)
{
    rifiuta(u" la coda si cambia da quel dispositivo."_s);
    return fatto();
}

QCoro::Task<> Specchio::mescolaProssimi()
{
    // Nothing is shown in advance: the new order is known only from the output's next report.
    invia(u"shuffle_queue"_s);
    return fatto();
}
