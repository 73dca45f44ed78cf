#include "player/motore_mpv.h"

#include "asincrono/prossimo_segnale.h"

#include <QMetaObject>
#include <QVariant>

#include <mpv/client.h>

#include <clocale>

using namespace Qt::StringLiterals;

namespace {

// Observed properties and their reply ids, in one place.
enum Osservata : quint64 {
    oPlaylist = 1,
    oPausa,
    oFine,
    oTempo,
    oDurata,
    oParametriAudio,
    oDispositivo,
    oRiposo,
};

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

// loadfile's per-file options. The filters are always given, even empty,
// so an item never falls back on a value set at run time for another one.
// %len% quoting keeps the graph's commas and brackets inside the value.
QString opzioniDiVoce(const VoceMotore &v)
{
    return u"af=%"_s + QString::number(v.filtri.toUtf8().size()) + u'%' + v.filtri;
}

bool prefissoDiErrore(const QString &prefisso, const QString &testo)
{
    static const QStringList prefissi{u"file"_s, u"cplayer"_s, u"stream"_s, u"vd"_s, u"ad"_s};
    return prefissi.contains(prefisso) || (prefisso == u"ffmpeg" && testo.startsWith(u"tcp:"));
}

} // namespace

QList<std::pair<QString, QString>> MotoreMpv::opzioniDiCreazione()
{
    return {
        {u"vid"_s, u"no"_s}, {u"vo"_s, u"null"_s}, {u"idle"_s, u"yes"_s}, {u"pause"_s, u"yes"_s},
        {u"keep-open"_s, u"yes"_s}, {u"audio-display"_s, u"no"_s}, {u"network-timeout"_s, u"5"_s},
        {u"cache"_s, u"yes"_s}, {u"cache-on-disk"_s, u"no"_s}, {u"hr-seek"_s, u"yes"_s},
        {u"gapless-audio"_s, u"yes"_s}, {u"prefetch-playlist"_s, u"yes"_s},
        {u"demuxer-max-bytes"_s, u"150MiB"_s}, {u"demuxer-max-back-bytes"_s, u"33554432"_s},
        {u"demuxer-lavf-o"_s,
         u"seg_max_retry=5,strict=experimental,allowed_extensions=ALL,"
         "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"_s},
        {u"title"_s, u"Ondalia"_s}, {u"osc"_s, u"no"_s}, {u"osd-level"_s, u"0"_s},
        {u"sub-ass"_s, u"no"_s}, {u"sub-visibility"_s, u"no"_s}, {u"secondary-sub-visibility"_s, u"no"_s},
        {u"ytdl"_s, u"no"_s}, // a refused stream must not send us to an outside downloader
    };
}

MotoreMpv::MotoreMpv(QList<std::pair<QString, QString>> opzioniExtra, QObject *parent)
    : Motore(parent)
{
    std::setlocale(LC_NUMERIC, "C"); // libmpv parses numbers with the C locale
    _mpv = mpv_create();
    if (!_mpv)
        throw ErroreMotore("libmpv non si avvia");
    for (const auto &[nome, valore] : opzioniDiCreazione() + opzioniExtra)
        mpv_set_option_string(_mpv, nome.toUtf8().constData(), valore.toUtf8().constData());
    mpv_request_log_messages(_mpv, "warn");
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
    mpv_observe_property(_mpv, oPlaylist, "playlist", MPV_FORMAT_NODE);
    mpv_observe_property(_mpv, oPausa, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(_mpv, oFine, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(_mpv, oTempo, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(_mpv, oDurata, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(_mpv, oParametriAudio, "audio-params", MPV_FORMAT_NODE);
    mpv_observe_property(_mpv, oDispositivo, "audio-device", MPV_FORMAT_STRING);
    mpv_observe_property(_mpv, oRiposo, "idle-active", MPV_FORMAT_FLAG);
}

MotoreMpv::~MotoreMpv()
{
    mpv_set_wakeup_callback(_mpv, nullptr, nullptr);
    mpv_terminate_destroy(_mpv);
}

quint64 MotoreMpv::inviaComando(const QStringList &argomenti)
{
    QList<QByteArray> utf8;
    for (const QString &a : argomenti)
        utf8.append(a.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &a : utf8)
        argv.push_back(a.constData());
    argv.push_back(nullptr);
    const quint64 id = _prossimoId++;
    const int esito = mpv_command_async(_mpv, id, argv.data());
    if (esito < 0)
        _risposte.insert(id, {esito, QString()});
    return id;
}

void MotoreMpv::inviaSenzaAttesa(const QStringList &argomenti)
{
    const quint64 id = inviaComando(argomenti);
    if (!_risposte.remove(id)) // refused at once: no reply will come
        _ignorate.insert(id);
}

QCoro::Task<QString> MotoreMpv::attendi(quint64 id)
{
    while (!_risposte.contains(id))
        co_await asincrono::prossimoSegnale(this, &MotoreMpv::risposta);
    const auto [esito, valore] = _risposte.take(id);
    if (esito < 0)
        throw ErroreMotore(mpv_error_string(esito));
    co_return valore;
}

void MotoreMpv::impostaIntestazioni(const QMap<QString, QString> &intestazioni)
{
    // With prefetching the next item is requested with the current item's
    // headers, so one set serves the whole playlist (all items share a token).
    QStringList righe;
    for (auto it = intestazioni.begin(); it != intestazioni.end(); ++it)
        righe << it.key() + u": "_s + it.value();
    const QString testo = righe.join(u',');
    if (testo == _intestazioni || righe.isEmpty())
        return;
    _intestazioni = testo;
    mpv_set_property_string(_mpv, "http-header-fields", testo.toUtf8().constData());
}

QCoro::Task<> MotoreMpv::apri(QList<VoceMotore> voci, int inizio)
{
    for (const VoceMotore &v : voci)
        impostaIntestazioni(v.intestazioni);
    // Braced lists are kept out of this coroutine's statements: g++ 12
    // mishandles them there.
    QList<quint64> attese;
    attese.append(inviaComando(QStringList(u"stop"_s)));
    for (const VoceMotore &v : voci)
        attese.append(inviaComando(QStringList() << u"loadfile"_s << v.indirizzo << u"append"_s << opzioniDiVoce(v)));
    attese.append(inviaComando(QStringList() << u"playlist-play-index"_s << QString::number(inizio)));
    for (quint64 id : attese)
        co_await attendi(id);
    suona();
}

QCoro::Task<> MotoreMpv::aggiungi(VoceMotore voce)
{
    impostaIntestazioni(voce.intestazioni);
    const QStringList argomenti{u"loadfile"_s, voce.indirizzo, u"append"_s, opzioniDiVoce(voce)};
    co_await attendi(inviaComando(argomenti));
}

QCoro::Task<> MotoreMpv::rimuovi(int indice)
{
    const QStringList argomenti{u"playlist-remove"_s, QString::number(indice)};
    co_await attendi(inviaComando(argomenti));
}

QCoro::Task<> MotoreMpv::sposta(int da, int a)
{
    const QStringList argomenti{u"playlist-move"_s, QString::number(da), QString::number(a)};
    co_await attendi(inviaComando(argomenti));
}

QCoro::Task<> MotoreMpv::ferma()
{
    const QStringList argomenti{u"stop"_s};
    co_await attendi(inviaComando(argomenti));
    rileggiPlaylist(); // a stopped engine clears its list without telling
}

QCoro::Task<> MotoreMpv::comando(QStringList argomenti)
{
    co_await attendi(inviaComando(argomenti));
}

QCoro::Task<> MotoreMpv::impostaProprieta(QString nome, QString valore)
{
    const quint64 id = _prossimoId++;
    const QByteArray v = valore.toUtf8();
    const char *testo = v.constData();
    const int esito = mpv_set_property_async(_mpv, id, nome.toUtf8().constData(), MPV_FORMAT_STRING, &testo);
    if (esito < 0)
        _risposte.insert(id, {esito, QString()});
    co_await attendi(id);
}

QCoro::Task<QString> MotoreMpv::leggiProprieta(QString nome)
{
    const quint64 id = _prossimoId++;
    const int esito = mpv_get_property_async(_mpv, id, nome.toUtf8().constData(), MPV_FORMAT_STRING);
    if (esito < 0)
        _risposte.insert(id, {esito, QString()});
    co_return co_await attendi(id);
}

QCoro::Task<> MotoreMpv::fermaTenendoLista()
{
    pausa();
    const QStringList ferma{u"stop"_s, u"keep-playlist"_s};
    co_await comando(ferma);
}

QCoro::Task<> MotoreMpv::ricaricaUscita()
{
    const QStringList ricarica(u"ao-reload"_s);
    co_await comando(ricarica);
}

QCoro::Task<> MotoreMpv::impostaEsclusivo(bool attivo)
{
    co_await impostaProprieta(u"audio-exclusive"_s, attivo ? u"yes"_s : u"no"_s);
    co_await ricaricaUscita();
}

QCoro::Task<bool> MotoreMpv::aRiposo()
{
    co_return co_await leggiProprieta(u"idle-active"_s) == u"yes";
}

void MotoreMpv::impostaFiltri(const QString &filtri)
{
    mpv_set_property_string(_mpv, "af", filtri.toUtf8().constData());
}

void MotoreMpv::fermaAFineVoce(bool attivo)
{
    mpv_set_property_string(_mpv, "keep-open", attivo ? "always" : "yes");
}

void MotoreMpv::salta(int indice, bool suonare)
{
    inviaSenzaAttesa({u"playlist-play-index"_s, QString::number(indice)});
    if (suonare)
        suona();
}

void MotoreMpv::avanti() { inviaSenzaAttesa({u"playlist-next"_s}); }
void MotoreMpv::indietro() { inviaSenzaAttesa({u"playlist-prev"_s}); }
void MotoreMpv::suona() { inviaSenzaAttesa({u"set"_s, u"pause"_s, u"no"_s}); }
void MotoreMpv::pausa() { inviaSenzaAttesa({u"set"_s, u"pause"_s, u"yes"_s}); }

void MotoreMpv::cerca(double secondi)
{
    inviaSenzaAttesa({u"seek"_s, QString::number(secondi, 'f', 3), u"absolute"_s});
}

void MotoreMpv::impostaVolume(double percento)
{
    inviaSenzaAttesa({u"set"_s, u"volume"_s, QString::number(percento, 'f', 2)});
}

void MotoreMpv::leggiPlaylist(const mpv_node *nodo)
{
    _playlist.clear();
    _idVoci.clear();
    if (nodo) {
        for (const QVariant &v : daNodo(*nodo).toList()) {
            const QVariantMap voce = v.toMap();
            _playlist.append(voce.value(u"filename"_s).toString());
            _idVoci.append(voce.value(u"id"_s).toLongLong());
        }
    }
}

void MotoreMpv::rileggiPlaylist()
{
    mpv_node nodo;
    if (mpv_get_property(_mpv, "playlist", MPV_FORMAT_NODE, &nodo) < 0)
        return;
    leggiPlaylist(&nodo);
    mpv_free_node_contents(&nodo);
    notificaPlaylist();
}

// The current item is the one whose start was reported last, found by its
// id: after edits it keeps its identity at its new place.
void MotoreMpv::notificaPlaylist()
{
    const int i = _idCorrente ? int(_idVoci.indexOf(*_idCorrente)) : -1;
    emit playlistCambiata(_playlist, i);
}

void MotoreMpv::drena()
{
    for (;;) {
        mpv_event *e = mpv_wait_event(_mpv, 0);
        if (e->event_id == MPV_EVENT_NONE)
            break;
        switch (e->event_id) {
        case MPV_EVENT_COMMAND_REPLY:
        case MPV_EVENT_SET_PROPERTY_REPLY:
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            if (_ignorate.remove(e->reply_userdata))
                break;
            QString valore;
            if (e->event_id == MPV_EVENT_GET_PROPERTY_REPLY && e->error >= 0) {
                const auto *p = static_cast<mpv_event_property *>(e->data);
                if (p->format == MPV_FORMAT_STRING)
                    valore = QString::fromUtf8(*static_cast<char **>(p->data));
            }
            _risposte.insert(e->reply_userdata, {e->error, valore});
            emit risposta(e->reply_userdata, e->error, valore);
            break;
        }
        case MPV_EVENT_START_FILE: {
            // Each start is reported, even of items that fail at once; the
            // playing position as a property would skip them.
            _idCorrente = static_cast<mpv_event_start_file *>(e->data)->playlist_entry_id;
            if (_idVoci.contains(*_idCorrente))
                notificaPlaylist();
            else
                rileggiPlaylist(); // its change is yet to come
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            _fileCaricato = true;
            emit suonando(!_pausa);
            break;
        case MPV_EVENT_END_FILE:
            _fileCaricato = false;
            break;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *m = static_cast<mpv_event_log_message *>(e->data);
            const QString prefisso = QString::fromUtf8(m->prefix).trimmed();
            const QString livello = QString::fromUtf8(m->level).trimmed();
            const QString testo = QString::fromUtf8(m->text).trimmed();
            emit registro(prefisso, livello, testo);
            if (livello == u"error" && prefissoDiErrore(prefisso, testo))
                emit errore(testo);
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *p = static_cast<mpv_event_property *>(e->data);
            const bool presente = p->format != MPV_FORMAT_NONE && p->data;
            switch (e->reply_userdata) {
            case oPlaylist:
                leggiPlaylist(presente ? static_cast<mpv_node *>(p->data) : nullptr);
                notificaPlaylist();
                break;
            case oPausa:
                _pausa = presente && *static_cast<int *>(p->data);
                if (_fileCaricato)
                    emit suonando(!_pausa);
                break;
            case oFine:
                emit completato(presente && *static_cast<int *>(p->data));
                break;
            case oTempo:
                if (presente)
                    emit posizione(qint64(*static_cast<double *>(p->data) * 1000), _durata);
                break;
            case oDurata:
                _durata = presente ? *static_cast<double *>(p->data) : 0;
                break;
            case oParametriAudio: {
                const QVariantMap m = presente ? daNodo(*static_cast<mpv_node *>(p->data)).toMap() : QVariantMap();
                const auto testo = [&m](const QString &chiave) {
                    return m.contains(chiave) ? m.value(chiave).toString() : QString();
                };
                const QString canali = m.value(u"hr-channels"_s, m.value(u"channels"_s)).toString();
                emit parametriAudio(testo(u"samplerate"_s), testo(u"format"_s), canali);
                break;
            }
            case oRiposo:
                if (presente && *static_cast<int *>(p->data))
                    emit riposo();
                break;
            case oDispositivo:
                if (presente)
                    emit dispositivoAudio(QString::fromUtf8(*static_cast<char **>(p->data)));
                break;
            default:
                break;
            }
            break;
        }
        default:
            break;
        }
    }
}
