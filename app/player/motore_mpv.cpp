#include "player/motore_mpv.h"

#include "api/trasporto_http.h"
#include "asincrono/prossimo_segnale.h"
#include "player/rinvio_flusso.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMetaObject>

#include <mpv/client.h>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <clocale>
#include <deque>
#include <exception>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(logMotore, "ondalia.motore")

namespace {

// Every name of libmpv the program uses, and the texts it writes that we
// act on.
namespace nomi {
// Properties
constexpr char pausa[] = "pause";
constexpr char volume[] = "volume";
constexpr char filtri[] = "af";
constexpr char filtriDellaVoce[] = "file-local-options/af";
constexpr char restaAperto[] = "keep-open";
constexpr char fineRaggiunta[] = "eof-reached";
constexpr char tempo[] = "time-pos";
constexpr char durata[] = "duration";
constexpr char parametriAudio[] = "audio-params";
constexpr char dispositivoAudio[] = "audio-device";
constexpr char aRiposo[] = "idle-active";
constexpr char esclusivo[] = "audio-exclusive";
constexpr char intestazioniHttp[] = "http-header-fields";
constexpr char playlist[] = "playlist";
constexpr char percorso[] = "path";
constexpr char indirizzoAperto[] = "stream-open-filename";
// Values
constexpr char fineOgniVoce[] = "always";
constexpr char fineUltimaVoce[] = "yes";
// Commands and their named arguments
constexpr char nome[] = "name";
constexpr char carica[] = "loadfile";
constexpr char url[] = "url";
constexpr char modo[] = "flags";
constexpr char opzioni[] = "options";
constexpr char inCoda[] = "append";
constexpr char fermaComando[] = "stop";
constexpr char tieniLista[] = "keep-playlist";
constexpr char suonaIndice[] = "playlist-play-index";
constexpr char indice[] = "index";
constexpr char prossima[] = "playlist-next";
constexpr char precedente[] = "playlist-prev";
constexpr char togli[] = "playlist-remove";
constexpr char sposta[] = "playlist-move";
constexpr char da[] = "index1";
constexpr char a[] = "index2";
constexpr char cerca[] = "seek";
constexpr char bersaglio[] = "target";
constexpr char assoluto[] = "absolute";
constexpr char ricaricaUscita[] = "ao-reload";
// Replies and entries
constexpr char idVoce[] = "playlist_entry_id";
constexpr char nomeFile[] = "filename";
constexpr char id[] = "id";
constexpr char inRiproduzione[] = "playing";
// audio-params
constexpr char frequenza[] = "samplerate";
constexpr char formato[] = "format";
constexpr char canali[] = "channels";
constexpr char canaliLeggibili[] = "hr-channels";
// Hooks
constexpr char alCaricamento[] = "on_load";
constexpr char aperturaFallita[] = "on_load_fail";
// Log messages
constexpr char livelloRegistro[] = "warn";
constexpr char livelloErrore[] = "error";
const QStringList prefissiDiErrore{u"file"_s, u"cplayer"_s, u"stream"_s, u"vd"_s, u"ad"_s};
constexpr auto prefissoRete = u"ffmpeg";
constexpr auto testoRete = u"tcp:";
constexpr auto prefissoGiocatore = u"cplayer";
constexpr auto prefissoFlusso = u"stream";
constexpr auto nonAperto = u"Failed to open ";
// ffmpeg's lines that give the reason an address did not open.
const QStringList causeDiRete{u"http:"_s, u"tcp:"_s, u"tls:"_s};
// libmpv drops a hook whose event did not fit in a full queue.
constexpr auto agganciTolto = u"Sending hook command failed";
// libavfilter
constexpr char limitatore[] = "alimiter";
constexpr char latenza[] = "latency";
constexpr char equalizzatore[] = "equalizer";
constexpr char stereo[] = "extrastereo";
constexpr char guadagno[] = "volume";
} // namespace nomi

// Observed properties and the hook, by reply id.
enum Osservata : quint64 {
    oPausa = 1,
    oFine,
    oTempo,
    oDurata,
    oParametriAudio,
    oDispositivo,
    oRiposo,
    oAggancio,
    oAggancioFallito,
    oPrimaRisposta = 100, // replies to commands from here on
};

// libmpv holds about a thousand pending replies: more items than this are
// never in flight at once.
constexpr qsizetype caricamentiInVolo = 200;

// As long as the engine waits for a server ("network-timeout").
constexpr std::chrono::seconds limiteRinvio(5);

QVariant daNodo(const mpv_node &n)
{
    switch (n.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(n.u.string);
    case MPV_FORMAT_FLAG:
        return bool(n.u.flag);
    case MPV_FORMAT_INT64:
        return qlonglong(n.u.int64);
    case MPV_FORMAT_DOUBLE:
        return n.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList l;
        for (int i = 0; i < n.u.list->num; ++i)
            l.append(daNodo(n.u.list->values[i]));
        return l;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap m;
        for (int i = 0; i < n.u.list->num; ++i)
            m.insert(QString::fromUtf8(n.u.list->keys[i]), daNodo(n.u.list->values[i]));
        return m;
    }
    default:
        return {};
    }
}

// A value as an mpv_node: texts, flags, numbers, lists and maps. The node
// and everything it points to live as long as this object.
class NodoMpv
{
public:
    explicit NodoMpv(const QVariant &valore) { riempi(_radice, valore); }
    mpv_node *nodo() { return &_radice; }

private:
    struct Lista
    {
        mpv_node_list lista{};
        std::vector<mpv_node> valori;
        std::vector<char *> chiavi;
    };

    char *testo(const QString &t)
    {
        _testi.push_back(t.toUtf8());
        return _testi.back().data();
    }

    void riempi(mpv_node &n, const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Bool:
            n.format = MPV_FORMAT_FLAG;
            n.u.flag = v.toBool();
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
            n.format = MPV_FORMAT_INT64;
            n.u.int64 = v.toLongLong();
            return;
        case QMetaType::Double:
            n.format = MPV_FORMAT_DOUBLE;
            n.u.double_ = v.toDouble();
            return;
        case QMetaType::QVariantMap: {
            const QVariantMap m = v.toMap();
            Lista &l = nuovaLista(m.size());
            n.format = MPV_FORMAT_NODE_MAP;
            n.u.list = &l.lista;
            int i = 0;
            for (auto it = m.begin(); it != m.end(); ++it, ++i) {
                l.chiavi[i] = testo(it.key());
                riempi(l.valori[i], it.value());
            }
            l.lista.keys = l.chiavi.data();
            return;
        }
        case QMetaType::QStringList: {
            const QStringList s = v.toStringList();
            Lista &l = nuovaLista(s.size());
            n.format = MPV_FORMAT_NODE_ARRAY;
            n.u.list = &l.lista;
            for (int i = 0; i < s.size(); ++i)
                riempi(l.valori[i], s[i]);
            return;
        }
        default:
            n.format = MPV_FORMAT_STRING;
            n.u.string = testo(v.toString());
        }
    }

    Lista &nuovaLista(qsizetype n)
    {
        Lista &l = _liste.emplace_back(); // a deque keeps its elements in place
        l.valori.resize(size_t(n));
        l.chiavi.resize(size_t(n));
        l.lista.num = int(n);
        l.lista.values = l.valori.data();
        return l;
    }

    mpv_node _radice{};
    std::deque<QByteArray> _testi;
    std::deque<Lista> _liste;
};

QVariantMap argomenti(const char *comando)
{
    QVariantMap m;
    m.insert(QString::fromLatin1(nomi::nome), QString::fromLatin1(comando));
    return m;
}

void impostaArgomento(QVariantMap &m, const char *chiave, const QVariant &valore)
{
    m.insert(QString::fromLatin1(chiave), valore);
}

bool prefissoDiErrore(const QString &prefisso, const QString &testo)
{
    return nomi::prefissiDiErrore.contains(prefisso) || (prefisso == nomi::prefissoRete && testo.startsWith(nomi::testoRete));
}

bool haOpzione(const AVFilter *filtro, const char *opzione)
{
    return filtro && filtro->priv_class
           && av_opt_find(const_cast<const AVClass **>(&filtro->priv_class), opzione, nullptr, 0,
                          AV_OPT_SEARCH_FAKE_OBJ);
}

// libmpv filters through the libavfilter of this system: what it lacks, no
// item can play through.
FiltriMotore filtriDellaLibreria()
{
    static const FiltriMotore filtri = [] {
        FiltriMotore f;
        const AVFilter *limitatore = avfilter_get_by_name(nomi::limitatore);
        f.limitatore = limitatore;
        f.latenzaLimitatore = haOpzione(limitatore, nomi::latenza);
        f.equalizzatore = avfilter_get_by_name(nomi::equalizzatore);
        f.stereo = avfilter_get_by_name(nomi::stereo);
        f.volume = avfilter_get_by_name(nomi::guadagno);
        if (!f.limitatore || !f.latenzaLimitatore)
            qCWarning(logMotore) << "alimiter senza l'opzione latency: gli effetti suoneranno senza limitatore";
        if (!f.equalizzatore || !f.stereo || !f.volume)
            qCWarning(logMotore) << "filtri mancanti: equalizer" << f.equalizzatore << "extrastereo" << f.stereo
                                 << "volume" << f.volume;
        return f;
    }();
    return filtri;
}

// The engine's options, final from creation on.
QList<std::pair<QString, QString>> opzioniDiCreazione()
{
    return {
        {u"vid"_s, u"no"_s}, {u"vo"_s, u"null"_s}, {u"idle"_s, u"yes"_s}, {u"pause"_s, u"yes"_s},
        // The last item ends paused, not idle.
        {u"keep-open"_s, u"yes"_s}, {u"audio-display"_s, u"no"_s}, {u"network-timeout"_s, u"5"_s},
        // Gapless joins: the next item is loaded before the current one ends.
        {u"gapless-audio"_s, u"yes"_s}, {u"prefetch-playlist"_s, u"yes"_s},
        // The stream cache stays in memory and may hold up to 150 MiB ahead.
        {u"cache"_s, u"yes"_s}, {u"cache-on-disk"_s, u"no"_s}, {u"demuxer-max-bytes"_s, u"150MiB"_s},
        {u"demuxer-max-back-bytes"_s, u"33554432"_s}, {u"hr-seek"_s, u"yes"_s},
        {u"demuxer-lavf-o"_s,
         u"seg_max_retry=5,strict=experimental,allowed_extensions=ALL,"
         "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"_s},
        {u"title"_s, u"Ondalia"_s}, {u"osc"_s, u"no"_s}, {u"osd-level"_s, u"0"_s},
        {u"sub-ass"_s, u"no"_s}, {u"sub-visibility"_s, u"no"_s}, {u"secondary-sub-visibility"_s, u"no"_s},
        {u"ytdl"_s, u"no"_s}, // a refused stream must not send us to an outside downloader
        // ffmpeg repeats our headers (the token) wherever a redirect points,
        // also to another origin: the engine follows none, we do (on_load_fail).
        {u"stream-lavf-o"_s, u"max_redirects=0"_s},
    };
}

} // namespace

MotoreMpv::MotoreMpv(QList<std::pair<QString, QString>> opzioniExtra, QObject *parent)
    : Motore(parent)
{
    std::setlocale(LC_NUMERIC, "C"); // libmpv parses numbers with the C locale
    _mpv = mpv_create();
    if (!_mpv)
        throw ErroreMotore("libmpv non si avvia");
    for (const auto &[nome, valore] : opzioniDiCreazione() + opzioniExtra)
        mpv_set_option_string(_mpv, nome.toUtf8().constData(), valore.toUtf8().constData());
    mpv_request_log_messages(_mpv, nomi::livelloRegistro);
    mpv_set_wakeup_callback(
        _mpv,
        [](void *motore) {
            QMetaObject::invokeMethod(static_cast<MotoreMpv *>(motore), "drena", Qt::QueuedConnection);
        },
        this);
    if (mpv_initialize(_mpv) < 0) {
        mpv_terminate_destroy(_mpv);
        throw ErroreMotore("libmpv non si inizializza");
    }
    aspettaRiposo();
    _prossimoId = oPrimaRisposta;
    mpv_observe_property(_mpv, oPausa, nomi::pausa, MPV_FORMAT_FLAG);
    mpv_observe_property(_mpv, oFine, nomi::fineRaggiunta, MPV_FORMAT_FLAG);
    mpv_observe_property(_mpv, oTempo, nomi::tempo, MPV_FORMAT_DOUBLE);
    mpv_observe_property(_mpv, oDurata, nomi::durata, MPV_FORMAT_DOUBLE);
    mpv_observe_property(_mpv, oParametriAudio, nomi::parametriAudio, MPV_FORMAT_NODE);
    mpv_observe_property(_mpv, oDispositivo, nomi::dispositivoAudio, MPV_FORMAT_STRING);
    mpv_observe_property(_mpv, oRiposo, nomi::aRiposo, MPV_FORMAT_FLAG);
    mpv_hook_add(_mpv, oAggancio, nomi::alCaricamento, 0);
    mpv_hook_add(_mpv, oAggancioFallito, nomi::aperturaFallita, 0);
}

// Until the core is idle for the first time, it makes the first item of a
// list it was given the current one, whatever was asked to play: an opening
// right after creation would start with a moment of the wrong item.
void MotoreMpv::aspettaRiposo()
{
    const QDeadlineTimer limite(std::chrono::seconds(2));
    while (!limite.hasExpired()) {
        if (mpv_wait_event(_mpv, double(limite.remainingTime()) / 1000)->event_id == MPV_EVENT_IDLE)
            return;
    }
}

MotoreMpv::~MotoreMpv()
{
    mpv_set_wakeup_callback(_mpv, nullptr, nullptr);
    mpv_terminate_destroy(_mpv);
}

FiltriMotore MotoreMpv::filtriDisponibili() const
{
    return filtriDellaLibreria();
}

// Sending

quint64 MotoreMpv::inviaNodo(mpv_node *nodo)
{
    const quint64 id = _prossimoId++;
    const int esito = mpv_command_node_async(_mpv, id, nodo);
    if (esito < 0)
        _risposte.insert(id, {esito, {}});
    return id;
}

quint64 MotoreMpv::inviaComando(const char *nome)
{
    NodoMpv n(argomenti(nome));
    return inviaNodo(n.nodo());
}

quint64 MotoreMpv::inviaComando(const char *nome, const char *chiave, const QVariant &valore)
{
    QVariantMap m = argomenti(nome);
    impostaArgomento(m, chiave, valore);
    NodoMpv n(m);
    return inviaNodo(n.nodo());
}

quint64 MotoreMpv::inviaComando(const char *nome, const char *chiave1, const QVariant &valore1, const char *chiave2,
                                const QVariant &valore2)
{
    QVariantMap m = argomenti(nome);
    impostaArgomento(m, chiave1, valore1);
    impostaArgomento(m, chiave2, valore2);
    NodoMpv n(m);
    return inviaNodo(n.nodo());
}

// The filters are always given, even empty, so an item never falls back on
// a value set at run time for another one.
quint64 MotoreMpv::inviaCaricamento(const VoceMotore &voce)
{
    QVariantMap opzioni;
    impostaArgomento(opzioni, nomi::filtri, voce.filtri);
    QVariantMap m = argomenti(nomi::carica);
    impostaArgomento(m, nomi::url, voce.indirizzo);
    impostaArgomento(m, nomi::modo, QString::fromLatin1(nomi::inCoda));
    impostaArgomento(m, nomi::opzioni, opzioni);
    NodoMpv n(m);
    return modificaLista(inviaNodo(n.nodo()), {Modifica::aggiungi, voce.indirizzo});
}

quint64 MotoreMpv::inviaFerma(bool tenendoLista)
{
    if (tenendoLista)
        return inviaComando(nomi::fermaComando, nomi::modo, QString::fromLatin1(nomi::tieniLista));
    // Forgotten at once: a start of an old item still in the event queue
    // finds no place in the list and cannot pass for an item of the next one.
    _playlist.clear();
    _idVoci.clear();
    _idCorrente.reset();
    _rinvii.removeIf([](const auto &r) { return r.value().pronto && r.value().agganci.isEmpty(); });
    return modificaLista(inviaComando(nomi::fermaComando), {Modifica::svuota});
}

quint64 MotoreMpv::inviaRimozione(int indice)
{
    return modificaLista(inviaComando(nomi::togli, nomi::indice, indice), {Modifica::togli, {}, indice});
}

quint64 MotoreMpv::inviaSpostamento(int da, int a)
{
    return modificaLista(inviaComando(nomi::sposta, nomi::da, da, nomi::a, a), {Modifica::sposta, {}, da, a});
}

quint64 MotoreMpv::modificaLista(quint64 id, Modifica modifica)
{
    if (!_risposte.contains(id)) // refused at once: nothing changes
        _modifiche.insert(id, std::move(modifica));
    return id;
}

quint64 MotoreMpv::imposta(const char *nome, const QVariant &valore)
{
    const quint64 id = _prossimoId++;
    NodoMpv n(valore);
    const int esito = mpv_set_property_async(_mpv, id, nome, MPV_FORMAT_NODE, n.nodo());
    if (esito < 0)
        _risposte.insert(id, {esito, {}});
    return id;
}

quint64 MotoreMpv::leggi(const char *nome)
{
    const quint64 id = _prossimoId++;
    const int esito = mpv_get_property_async(_mpv, id, nome, MPV_FORMAT_NODE);
    if (esito < 0)
        _risposte.insert(id, {esito, {}});
    return id;
}

void MotoreMpv::senzaAttesa(quint64 id)
{
    if (!_risposte.remove(id)) // refused at once: no reply will come
        _ignorate.insert(id);
}

QCoro::Task<QVariant> MotoreMpv::attendi(quint64 id)
{
    while (!_risposte.contains(id))
        co_await asincrono::prossimoSegnale(this, &MotoreMpv::risposta);
    const Risposta r = _risposte.take(id);
    if (r.esito < 0)
        throw ErroreMotore(mpv_error_string(r.esito));
    co_return r.valore;
}

void MotoreMpv::impostaIntestazioni(const QMap<QString, QString> &intestazioni)
{
    // With prefetching the next item is requested with the current item's
    // headers, so one set serves the whole playlist (all items share a token).
    if (intestazioni.isEmpty() || intestazioni == _intestazioni)
        return;
    _intestazioni = intestazioni;
    QStringList righe;
    for (auto it = intestazioni.begin(); it != intestazioni.end(); ++it)
        righe << it.key() + u": "_s + it.value();
    NodoMpv n(righe); // a list, so a comma inside a value stays in it
    mpv_set_property(_mpv, nomi::intestazioniHttp, MPV_FORMAT_NODE, n.nodo());
}

// The playlist

QCoro::Task<> MotoreMpv::apri(QList<VoceMotore> voci, int inizio, bool suona)
{
    for (const VoceMotore &v : voci)
        impostaIntestazioni(v.intestazioni);
    co_await attendi(inviaFerma(false));
    if (voci.isEmpty()) {
        notificaPlaylist();
        co_return;
    }
    inizio = std::clamp(inizio, 0, int(voci.size()) - 1);
    // A bounded number of items in flight; playing starts as soon as the
    // item at `inizio` is in, while the rest is still being appended.
    QList<quint64> inviate;
    inviate.reserve(voci.size());
    qsizetype confermate = 0;
    std::exception_ptr errore;
    try {
        while (confermate < voci.size()) {
            while (inviate.size() < voci.size() && inviate.size() - confermate < caricamentiInVolo)
                inviate.append(inviaCaricamento(voci[inviate.size()]));
            co_await attendi(inviate[confermate]);
            if (++confermate == inizio + 1)
                salta(inizio, suona);
        }
    } catch (const ErroreMotore &) {
        errore = std::current_exception();
    }
    if (errore) {
        for (qsizetype i = confermate + 1; i < inviate.size(); ++i)
            senzaAttesa(inviate[i]);
        std::rethrow_exception(errore);
    }
    notificaPlaylist();
}

QCoro::Task<> MotoreMpv::aggiungi(VoceMotore voce)
{
    impostaIntestazioni(voce.intestazioni);
    co_await attendi(inviaCaricamento(voce));
    notificaPlaylist();
}

QCoro::Task<> MotoreMpv::rimuovi(int indice)
{
    co_await attendi(inviaRimozione(indice));
    notificaPlaylist();
}

QCoro::Task<> MotoreMpv::sposta(int da, int a)
{
    co_await attendi(inviaSpostamento(da, a));
    notificaPlaylist();
}

QCoro::Task<> MotoreMpv::ferma()
{
    co_await attendi(inviaFerma(false));
    notificaPlaylist();
}

QCoro::Task<> MotoreMpv::fermaTenendoLista()
{
    pausa();
    co_await attendi(inviaFerma(true));
}

QCoro::Task<> MotoreMpv::ricaricaUscita()
{
    co_await attendi(inviaComando(nomi::ricaricaUscita));
}

QCoro::Task<> MotoreMpv::impostaEsclusivo(bool attivo)
{
    co_await attendi(imposta(nomi::esclusivo, attivo));
    co_await ricaricaUscita();
}

QCoro::Task<bool> MotoreMpv::aRiposo()
{
    const QVariant valore = co_await attendi(leggi(nomi::aRiposo));
    co_return valore.toBool();
}

QStringList MotoreMpv::playlistNelMotore() const
{
    mpv_node nodo;
    if (mpv_get_property(_mpv, nomi::playlist, MPV_FORMAT_NODE, &nodo) < 0)
        return {};
    QStringList indirizzi;
    for (const QVariant &v : daNodo(nodo).toList())
        indirizzi << v.toMap().value(QString::fromLatin1(nomi::nomeFile)).toString();
    mpv_free_node_contents(&nodo);
    return indirizzi;
}

// Transport

void MotoreMpv::salta(int indice, bool suonando)
{
    if (!suonando)
        pausa(); // before the item loads, so not one sample of it plays
    senzaAttesa(inviaComando(nomi::suonaIndice, nomi::indice, indice));
    if (suonando)
        suona();
}

void MotoreMpv::avanti() { senzaAttesa(inviaComando(nomi::prossima)); }
void MotoreMpv::indietro() { senzaAttesa(inviaComando(nomi::precedente)); }
void MotoreMpv::suona() { senzaAttesa(imposta(nomi::pausa, false)); }
void MotoreMpv::pausa() { senzaAttesa(imposta(nomi::pausa, true)); }

void MotoreMpv::cerca(double secondi)
{
    senzaAttesa(inviaComando(nomi::cerca, nomi::bersaglio, secondi, nomi::modo, QString::fromLatin1(nomi::assoluto)));
}

void MotoreMpv::impostaVolume(double percento)
{
    senzaAttesa(imposta(nomi::volume, percento));
}

void MotoreMpv::impostaFiltri(const QString &filtri)
{
    senzaAttesa(imposta(nomi::filtri, filtri));
}

void MotoreMpv::fermaAFineVoce(bool attivo)
{
    // Every item, not only the last, then ends paused on its last sample.
    senzaAttesa(imposta(nomi::restaAperto, QString::fromLatin1(attivo ? nomi::fineOgniVoce : nomi::fineUltimaVoce)));
}

// Events

// The current item is the one whose start was reported last, found by its
// id: after edits it keeps its identity at its new place.
void MotoreMpv::notificaPlaylist()
{
    const int i = _idCorrente ? int(_idVoci.indexOf(*_idCorrente)) : -1;
    emit playlistCambiata(_playlist, i);
}

// The list and the current item as the engine has them. Read by an async
// request, so it comes back in order with the replies of the commands sent
// before it, whose changes it already holds.
void MotoreMpv::risincronizza()
{
    senzaAttesa(modificaLista(leggi(nomi::playlist), {Modifica::rileggi})); // applied, then dropped
}

void MotoreMpv::suRisposta(quint64 id, int esito, QVariant valore)
{
    const auto modifica = _modifiche.find(id);
    if (modifica != _modifiche.end()) {
        if (esito >= 0)
            applica(*modifica, valore);
        _modifiche.erase(modifica);
    }
    if (_ignorate.remove(id))
        return;
    _risposte.insert(id, {esito, std::move(valore)});
    emit risposta(id);
}

void MotoreMpv::applica(const Modifica &m, const QVariant &risultato)
{
    switch (m.tipo) {
    case Modifica::svuota:
        _playlist.clear();
        _idVoci.clear();
        _idCorrente.reset();
        break;
    case Modifica::aggiungi: {
        const QVariant idVoce = risultato.toMap().value(QString::fromLatin1(nomi::idVoce));
        if (!idVoce.isValid()) { // an engine that does not tell
            risincronizza();
            break;
        }
        _playlist.append(m.indirizzo);
        _idVoci.append(idVoce.toLongLong());
        break;
    }
    case Modifica::togli:
        if (m.da >= 0 && m.da < _playlist.size()) {
            _playlist.removeAt(m.da);
            _idVoci.removeAt(m.da);
        }
        break;
    case Modifica::sposta:
        // Before the item now at `a`; `a` may be the length.
        if (m.da >= 0 && m.da < _playlist.size() && m.a >= 0 && m.a <= _playlist.size() && m.a != m.da
            && m.a != m.da + 1) {
            const int dove = m.a > m.da ? m.a - 1 : m.a;
            _playlist.move(m.da, dove);
            _idVoci.move(m.da, dove);
        }
        break;
    case Modifica::rileggi:
        _playlist.clear();
        _idVoci.clear();
        _idCorrente.reset();
        for (const QVariant &v : risultato.toList()) {
            const QVariantMap voce = v.toMap();
            _playlist.append(voce.value(QString::fromLatin1(nomi::nomeFile)).toString());
            _idVoci.append(voce.value(QString::fromLatin1(nomi::id)).toLongLong());
            if (voce.value(QString::fromLatin1(nomi::inRiproduzione)).toBool())
                _idCorrente = _idVoci.last();
        }
        _fileCaricato = _fileCaricato && _idCorrente;
        notificaPlaylist();
        break;
    }
}

// Just before an item opens: the filters it plays through from its first
// sample, when the player has an answer. Before it opens, and again after it
// failed to: the address a redirect of our server leads to, once known.
void MotoreMpv::suAgganciato(quint64 tipo, quint64 idAggancio)
{
    QString percorso;
    if (char *p = mpv_get_property_string(_mpv, nomi::percorso)) {
        percorso = QString::fromUtf8(p);
        mpv_free(p);
    }
    if (tipo == oAggancio && filtriAlCaricamento && !percorso.isNull()) {
        if (const std::optional<QString> filtri = filtriAlCaricamento(percorso))
            mpv_set_property_string(_mpv, nomi::filtriDellaVoce, filtri->toUtf8().constData());
    }
    // libmpv hands out its log lines only once no event is queued: the lines
    // about this failure come after the hook.
    if (tipo == oAggancioFallito && !_rinvii.contains(percorso))
        _dopoIMessaggi.append({percorso, idAggancio});
    else
        attendiRinvio(percorso, tipo, idAggancio);
}

void MotoreMpv::attendiRinvio(const QString &percorso, quint64 tipo, quint64 idAggancio)
{
    const auto r = _rinvii.find(percorso);
    if (r != _rinvii.end() && !r->pronto)
        r->agganci.append({tipo, idAggancio});
    else
        continuaAggancio(percorso, tipo, idAggancio);
}

// A changed "stream-open-filename" makes the engine open that address, and
// after on_load_fail try again.
void MotoreMpv::continuaAggancio(const QString &percorso, quint64 tipo, quint64 idAggancio)
{
    const auto r = _rinvii.find(percorso);
    if (r != _rinvii.end()) {
        if (r->meta)
            mpv_set_property_string(_mpv, nomi::indirizzoAperto, r->meta->toUtf8().constData());
        if (r->meta || tipo == oAggancioFallito)
            _rinvii.erase(r);
    }
    mpv_hook_continue(_mpv, idAggancio);
}

// "Failed to open" an item of ours with no reason from ffmpeg before it: it
// may be a redirect the engine did not follow. Our client, which follows
// only redirects within our server, looks where it leads; the error waits
// for that answer and is dropped when the item can open after all.
bool MotoreMpv::trattieniErrore(const QString &prefisso, const QString &testo)
{
    if (prefisso != nomi::prefissoFlusso || !testo.startsWith(nomi::nonAperto))
        return false;
    const bool causaNota = std::exchange(_causaNota, false);
    QString indirizzo = testo.mid(qsizetype(std::char_traits<char16_t>::length(nomi::nonAperto)));
    if (indirizzo.endsWith(u'.'))
        indirizzo.chop(1);
    if (causaNota || _intestazioni.isEmpty() || !indirizzo.startsWith(u"http") || !_playlist.contains(indirizzo))
        return false;
    const auto r = _rinvii.find(indirizzo);
    if (r != _rinvii.end()) {
        if (r->pronto)
            return bool(r->meta); // known: it will open there, or the failure stands
        r->erroriTrattenuti.append(testo);
        return true;
    }
    _rinvii[indirizzo].erroriTrattenuti.append(testo);
    seguiRinvioStessaOrigine(httpCondiviso(), indirizzo, _intestazioni, limiteRinvio, this,
                             [this, indirizzo](std::optional<QString> meta) { suRinvio(indirizzo, std::move(meta)); });
    return true;
}

void MotoreMpv::suRinvio(const QString &indirizzo, std::optional<QString> meta)
{
    const auto r = _rinvii.find(indirizzo);
    if (r == _rinvii.end())
        return;
    r->pronto = true;
    r->meta = std::move(meta);
    const QStringList errori = std::exchange(r->erroriTrattenuti, {});
    const QList<std::pair<quint64, quint64>> agganci = std::exchange(r->agganci, {});
    if (!r->meta) {
        for (const QString &e : errori)
            emit errore(e);
    }
    for (const auto &[tipo, id] : agganci)
        continuaAggancio(indirizzo, tipo, id);
}

void MotoreMpv::suMessaggio(const QString &prefisso, const QString &livello, const QString &testo)
{
    emit registro(prefisso, livello, testo);
    if (prefisso == nomi::prefissoRete
        && std::ranges::any_of(nomi::causeDiRete, [&](const QString &c) { return testo.startsWith(c); }))
        _causaNota = true;
    if (livello == QLatin1StringView(nomi::livelloErrore) && prefissoDiErrore(prefisso, testo)
        && !trattieniErrore(prefisso, testo))
        emit errore(testo);
    if (prefisso == nomi::prefissoGiocatore && testo.startsWith(nomi::agganciTolto))
        mpv_hook_add(_mpv, oAggancio, nomi::alCaricamento, 0);
}

void MotoreMpv::suProprieta(quint64 id, const void *dati, int formato)
{
    const bool presente = formato != MPV_FORMAT_NONE && dati;
    const auto flag = [&] { return presente && *static_cast<const int *>(dati); };
    const auto numero = [&] { return presente ? *static_cast<const double *>(dati) : 0.0; };
    switch (id) {
    case oPausa:
        _pausa = flag();
        if (_fileCaricato)
            emit suonando(!_pausa);
        break;
    case oFine:
        emit completato(flag());
        break;
    case oTempo:
        _tempo = presente ? std::optional(numero()) : std::nullopt;
        if (_tempo)
            emit posizione(qint64(*_tempo * 1000), _durata);
        break;
    case oDurata:
        _durata = numero();
        // A new item's position comes just before its length, and a paused
        // one reports no other: its position is told again with the length.
        if (_tempo)
            emit posizione(qint64(*_tempo * 1000), _durata);
        break;
    case oParametriAudio: {
        const QVariantMap p = presente ? daNodo(*static_cast<const mpv_node *>(dati)).toMap() : QVariantMap();
        const auto testo = [&](const char *chiave) {
            const QVariant v = p.value(QString::fromLatin1(chiave));
            return v.isValid() ? v.toString() : QString();
        };
        const QString leggibili = testo(nomi::canaliLeggibili);
        emit parametriAudio(testo(nomi::frequenza), testo(nomi::formato),
                            leggibili.isNull() ? testo(nomi::canali) : leggibili);
        break;
    }
    case oDispositivo:
        if (presente)
            emit dispositivoAudio(QString::fromUtf8(*static_cast<char *const *>(dati)));
        break;
    case oRiposo: {
        const bool ora = flag();
        if (ora && _aRiposo != true)
            emit riposo();
        _aRiposo = ora;
        break;
    }
    default:
        break;
    }
}

void MotoreMpv::drena()
{
    for (;;) {
        mpv_event *e = mpv_wait_event(_mpv, 0);
        switch (e->event_id) {
        case MPV_EVENT_NONE:
            for (const auto &[percorso, id] : std::exchange(_dopoIMessaggi, {}))
                attendiRinvio(percorso, oAggancioFallito, id);
            return;
        case MPV_EVENT_COMMAND_REPLY:
            suRisposta(e->reply_userdata, e->error, daNodo(static_cast<mpv_event_command *>(e->data)->result));
            break;
        case MPV_EVENT_SET_PROPERTY_REPLY:
            suRisposta(e->reply_userdata, e->error, {});
            break;
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            const auto *p = static_cast<mpv_event_property *>(e->data);
            const bool presente = e->error >= 0 && p->format == MPV_FORMAT_NODE && p->data;
            suRisposta(e->reply_userdata, e->error, presente ? daNodo(*static_cast<mpv_node *>(p->data)) : QVariant());
            break;
        }
        case MPV_EVENT_START_FILE: {
            // Each start is reported, even of items that fail at once; the
            // playing position as a property would skip them.
            _idCorrente = static_cast<mpv_event_start_file *>(e->data)->playlist_entry_id;
            _fileCaricato = false;
            if (_idVoci.contains(*_idCorrente))
                notificaPlaylist();
            else
                risincronizza(); // a change the binding did not make
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            _fileCaricato = true;
            emit suonando(!_pausa);
            break;
        case MPV_EVENT_END_FILE:
            _fileCaricato = false;
            break;
        case MPV_EVENT_HOOK:
            suAgganciato(e->reply_userdata, static_cast<mpv_event_hook *>(e->data)->id);
            break;
        case MPV_EVENT_QUEUE_OVERFLOW:
            // Starts of items may be lost: ask the engine where it is.
            risincronizza();
            break;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *m = static_cast<mpv_event_log_message *>(e->data);
            suMessaggio(QString::fromUtf8(m->prefix).trimmed(), QString::fromUtf8(m->level).trimmed(),
                        QString::fromUtf8(m->text).trimmed());
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *p = static_cast<mpv_event_property *>(e->data);
            suProprieta(e->reply_userdata, p->data, p->format);
            break;
        }
        default:
            break;
        }
    }
}
