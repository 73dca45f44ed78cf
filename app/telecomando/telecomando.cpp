/*
 * Keeps this device present on the server: a heartbeat loop reports what the player does and
 * brings back commands and the id of the output device. _elabora runs those commands, then
 * _gestisciUscita makes the player a mirror of another device or ends that. Changes in the player
 * are reported sooner through a short timer, and comanda queues commands for the chosen output.
 * Most of the work is in coroutines that can outlive a run or the object, so after an await they
 * check a QPointer and compare _generazione, which ferma raises, before touching members.
 */
#include "telecomando/telecomando.h"

#include "api/errori.h"
#include "api/trasporto_http.h"
#include "asincrono/prossimo_segnale.h"
#include "dispositivi/regole_dispositivi.h"
#include "json/oggetto_ordinato.h"
#include "json/valori_json.h"
#include "player/lettore.h"
#include "segreti/archivio_sicuro.h"
#include "telecomando/stato_remoto.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include <cmath>

Q_LOGGING_CATEGORY(logTelecomando, "ondalia.telecomando", QtInfoMsg)

using namespace Qt::StringLiterals;

namespace {

const QString chiaveId = u"dispositivo"_s;
const QString chiaveNome = u"dispositivo.nome"_s;
const QString uscitaSconosciuta = u"un altro dispositivo"_s;

RichiestaHttp richiesta(const Api &api, const QByteArray &metodo, const QString &percorso, QByteArray corpo,
                        std::chrono::milliseconds limite)
{
    RichiestaHttp r;
    r.metodo = metodo;
    r.url = QUrl(api.base() + percorso);
    const QMap<QString, QString> intestazioni = api.intestazioni();
    for (auto it = intestazioni.cbegin(); it != intestazioni.cend(); ++it)
        r.intestazioni.append(qMakePair(it.key().toUtf8(), it.value().toUtf8()));
    if (metodo == "POST")
        r.intestazioni.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    r.corpo = std::move(corpo);
    r.limite = limite;
    return r;
}

QByteArray corpoConId(const QString &campo, const QString &id)
{
    return OggettoOrdinato().aggiungi(campo, id).testo();
}

QByteArray corpoComando(const QString &destinatario, const QString &azione, const QJsonValue &valore)
{
    OggettoOrdinato o;
    o.aggiungi(u"deviceId", destinatario).aggiungi(u"action", azione);
    // A real stays a real ("50.0"): Qt would write it as an integer.
    if (valore.isDouble() && !valoriJson::eIntero(valore))
        o.aggiungiTesto(u"value", valoriJson::testoReale(valore.toDouble()).toUtf8());
    else
        o.aggiungi(u"value", valore);
    return o.testo();
}

// None for an array, broken text or an empty body. _post passes this on after a 200, so its
// callers can get none without an exception.
std::optional<QJsonObject> oggettoDa(const QByteArray &corpo)
{
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    return doc.isObject() ? std::optional<QJsonObject>(doc.object()) : std::nullopt;
}

QString percorsoHeartbeat()
{
    return u"/api/remote/heartbeat"_s;
}

QString avvisoNonArrivato(const QString &uscita)
{
    return u"Comando non arrivato: "_s + uscita + u" è scollegato?"_s;
}

} // namespace

Telecomando::Telecomando(ServiziTelecomando servizi, TempiTelecomando tempi, QObject *parent)
    : QObject(parent)
    , oraMs(&QDateTime::currentMSecsSinceEpoch)
    , _s(std::move(servizi))
    , _tempi(tempi)
    , _nomeUscita(uscitaSconosciuta)
{
    attendi = [this](std::chrono::milliseconds d) { return _pausa(d); };
    _timerSpinta.setSingleShot(true);
    _timerSpinta.setInterval(_tempi.ritardoSpinta);
    connect(&_timerSpinta, &QTimer::timeout, this, [this] { _inviaSpinta(_generazione); });
    _timerDispositivi.setInterval(_tempi.intervalloDispositivi);
    // ferma leaves this timer running, so each tick checks that a run is active.
    connect(&_timerDispositivi, &QTimer::timeout, this, [this] {
        if (_attivo)
            aggiornaDispositivi();
    });
    // Runs from an accepted command until a state of the output is shown. If it expires while
    // still mirroring, the output counts as silent.
    _timerConferma.setSingleShot(true);
    _timerConferma.setInterval(_tempi.attesaConferma);
    connect(&_timerConferma, &QTimer::timeout, this, [this] {
        if (_attivo && _s.lettore.inSpecchio())
            _uscitaMuta(avvisoNonArrivato(_nomeUscita));
    });
}

// Ends a take-over on every way out of it; after a stop, a new run may have
// its own.
struct Telecomando::PresaInCorso
{
    explicit PresaInCorso(Telecomando *t)
        : telecomando(t)
        , generazione(t->_generazione)
    {
        t->_prendendo = true;
    }
    ~PresaInCorso()
    {
        // The frame holding this may end after the object is gone, hence the QPointer. For an
        // older generation ferma has already cleared the flag, and clearing it again could end the
        // take-over of the next run.
        if (telecomando && telecomando->_generazione == generazione)
            telecomando->_prendendo = false;
    }
    PresaInCorso(const PresaInCorso &) = delete;
    PresaInCorso &operator=(const PresaInCorso &) = delete;

    QPointer<Telecomando> telecomando;
    quint64 generazione;
};

Telecomando::~Telecomando()
{
    // Disconnected first, so ending the mirror below cannot call back into _suLettore or _suTempo
    // during destruction.
    for (const auto &c : std::as_const(_ascolti))
        disconnect(c);
    // The player must not keep sending to what is gone.
    if (_idUscita && *_idUscita != _idDispositivo)
        _s.lettore.smettiSpecchio(false);
}

QCoro::Task<> Telecomando::_pausa(std::chrono::milliseconds durata)
{
    co_await asincrono::pausa(this, durata);
}

QVariantList Telecomando::dispositiviQml() const
{
    QVariantList r;
    for (const Dispositivo &d : _dispositivi)
        r.append(QVariantMap{{u"id"_s, d.id},
                             {u"nome"_s, d.nome},
                             {u"piattaforma"_s, d.piattaforma},
                             {u"connesso"_s, d.connesso},
                             {u"uscita"_s, d.uscita},
                             {u"stato"_s, d.statoRemoto ? QVariant(*d.statoRemoto) : QVariant()}});
    return r;
}

// A refusal is ErroreApi "remoto <status>"; no answer raises from the transport.
QCoro::Task<std::optional<QJsonObject>> Telecomando::_post(std::shared_ptr<const Api> api, QString percorso,
                                                           QByteArray corpo, std::chrono::milliseconds limite)
{
    // No client, as after ferma, gives none rather than an error, the same result as a 200 whose
    // body is not a JSON object.
    if (!api)
        co_return std::nullopt;
    const RichiestaHttp r = richiesta(*api, "POST", percorso, std::move(corpo), limite);
    const RispostaHttp risposta = co_await inviaHttp(_client, r);
    if (risposta.stato != 200)
        throw ErroreApi(u"remoto "_s + QString::number(risposta.stato), risposta.stato);
    co_return oggettoDa(risposta.corpo);
}

// The state is the player's at the moment of the call: a heartbeat that stays open for long still
// carries what was true when it was sent.
QByteArray Telecomando::_corpoHeartbeat(bool attesa) const
{
    return OggettoOrdinato()
        .aggiungi(u"deviceId", _idDispositivo)
        .aggiungi(u"name", _nome)
        .aggiungi(u"platform", statoRemoto::piattaforma())
        .aggiungiTesto(u"state", statoRemoto::di(_s.lettore, oraMs()))
        .aggiungi(u"wait", attesa)
        .testo();
}

// The time limit goes with the kind of request: a waiting heartbeat gets limiteCiclo, an immediate
// one limiteSpinta.
QCoro::Task<std::optional<QJsonObject>> Telecomando::_heartbeat(bool attesa)
{
    const std::chrono::milliseconds limite = attesa ? _tempi.limiteCiclo : _tempi.limiteSpinta;
    return _post(_api, percorsoHeartbeat(), _corpoHeartbeat(attesa), limite);
}

// Reads or creates the identity, then starts the loop. Calling it during a run only swaps the
// client, which the next heartbeat picks up.
QCoro::Task<> Telecomando::avvia(std::shared_ptr<const Api> api)
{
    _api = api;
    if (_attivo)
        co_return;
    QPointer<Telecomando> vivo(this);
    const quint64 g = _generazione;
    std::optional<QString> id, nome;
    try {
        id = co_await _s.archivio.leggi(chiaveId);
        if (!id || id->isEmpty()) {
            id = statoRemoto::nuovoId(*QRandomGenerator::global(), oraMs());
            co_await _s.archivio.scrivi(chiaveId, *id);
        }
        nome = co_await _s.archivio.leggi(chiaveNome);
    } catch (const ErroreArchivio &e) {
        // This run still needs an identity; the next start makes another.
        qCWarning(logTelecomando) << "archivio non disponibile:" << e.what();
        // An id read or generated before the failure is kept. If only reading the name fails, the
        // stored id is used with the default name; if writing a new id fails, that id serves for
        // this run.
        if (!id || id->isEmpty())
            id = statoRemoto::nuovoId(*QRandomGenerator::global(), oraMs());
    }
    // The store was awaited: a second start may have finished first, or a ferma may have ended
    // this one. Going on would connect the signals twice or start a loop nobody wants.
    if (!vivo || _attivo || _generazione != g)
        co_return;
    _idDispositivo = *id;
    _nome = nome.value_or(statoRemoto::nome(QString(), _s.tv));
    _attivo = true;
    _annunciato = false;
    _ascolti.append(connect(&_s.lettore, &Lettore::cambiato, this, &Telecomando::_suLettore));
    _ascolti.append(connect(&_s.lettore, &Lettore::tempoFineCambiato, this, &Telecomando::_suTempo));
    emit cambiato();
    // Not awaited: the loop runs on its own until the generation changes, _attivo falls or the
    // object goes.
    _ciclo(g);
    aggiornaDispositivi();
    if (!_timerDispositivi.isActive())
        _timerDispositivi.start();
}

// One pass is one heartbeat and the handling of its answer. The loop owns no state beyond its
// generation `g`, so an old loop that wakes after a restart sees another number and ends, leaving
// the field to the new one.
QCoro::Task<> Telecomando::_ciclo(quint64 g)
{
    QPointer<Telecomando> vivo(this);
    while (vivo && _attivo && _generazione == g) {
        // Being offline is not counted as an error, so the delay after failures does not grow
        // meanwhile.
        if (!_s.inLinea()) {
            co_await attendi(_tempi.controlloOffline);
            continue;
        }
        std::optional<QJsonObject> risposta;
        bool riuscito = false;
        // Commands queued for this device before it started were meant for
        // a run that is gone (it was killed, say): the first heartbeat only
        // announces it, without waiting, and what it brings is not run.
        const bool primo = !_annunciato;
        try {
            risposta = co_await _heartbeat(!primo);
            riuscito = true;
        } catch (const std::exception &e) {
            if (vivo)
                qCDebug(logTelecomando) << "heartbeat non riuscito:" << e.what();
        }
        if (!vivo || !_attivo || _generazione != g)
            co_return;
        // A 200 that is not our answer (a portal's page) would be asked again
        // at once, without end.
        if (riuscito && !risposta) {
            qCDebug(logTelecomando) << "risposta al heartbeat non valida";
            riuscito = false;
        }
        if (riuscito) {
            _errori = 0;
            // Set before the answer is handled, so pushes started from here on may run the
            // commands they receive.
            _annunciato = true;
            co_await _elabora(*risposta, g, !primo);
            // A report after a command is being prepared: sent now, the
            // heartbeat would carry the state from before the engine obeyed,
            // and the mirrors would show it.
            while (vivo && _timerSpinta.isActive()) {
                // The loop is needed because another _spingi restarts the timer during the pause.
                // The extra millisecond waits past the timeout: with 120 ms left the pause is 121,
                // and with 0 left it is still 1.
                const std::chrono::milliseconds resto(_timerSpinta.remainingTime() + 1);
                co_await asincrono::pausa(this, resto);
            }
        } else {
            ++_errori;
            // The delay grows by one step per failure in a row up to the cap: with a step of 5 s
            // and a cap of 30 s it would be 5, 10, 15 and so on to 30. One good answer starts it
            // over.
            const std::chrono::milliseconds ritardo = std::min(_tempi.passoRitardo * _errori, _tempi.massimoRitardo);
            co_await attendi(ritardo);
        }
    }
}

// Commands come first, one after the other, and the output is settled afterwards, so a take-over
// has already run when _gestisciUscita looks at the player. With `conComandi` false the commands
// are dropped but the output is still followed.
QCoro::Task<> Telecomando::_elabora(QJsonObject risposta, quint64 g, bool conComandi)
{
    QPointer<Telecomando> vivo(this);
    const QJsonValue comandi = risposta.value(u"commands");
    if (!comandi.isUndefined() && !comandi.isNull() && !comandi.isArray())
        qCWarning(logTelecomando) << "\"commands\" non è una lista: ignorato";
    const QJsonArray elenco = comandi.toArray();
    const QJsonValue uscitaNuova = risposta.value(u"outputDeviceId");
    // A take-over meant for when this device was chosen, delivered after
    // another device became the output, must not make two devices play.
    const bool uscitaAltrove = uscitaNuova.isString() && uscitaNuova.toString() != _idDispositivo;
    if (!conComandi && !elenco.isEmpty())
        qCInfo(logTelecomando) << "ignorati" << elenco.size() << "comandi arrivati prima dell'avvio";
    for (qsizetype i = 0; conComandi && i < elenco.size(); ++i) {
        // Checked before every command, since the one before may have awaited long enough for the
        // run to end.
        if (!vivo || !_attivo || _generazione != g)
            co_return;
        const QJsonValue c = elenco.at(i);
        if (!c.isObject())
            continue;
        const QJsonObject comando = c.toObject();
        const QString azione = valoriJson::testoDi(comando.value(u"action"));
        const QJsonValue valore = comando.value(u"value");
        if (azione == u"take_over" && uscitaAltrove) {
            qCInfo(logTelecomando) << "take_over per un'uscita ormai passata altrove: ignorato";
            continue;
        }
        co_await _esegui(azione, valore);
    }
    if (!vivo || !_attivo || _generazione != g)
        co_return;
    const QJsonValue uscita = risposta.value(u"outputDeviceId");
    if (!uscita.isString() && !uscita.isNull() && !uscita.isUndefined()) {
        qCWarning(logTelecomando) << "\"outputDeviceId\" di tipo sbagliato: risposta ignorata";
    } else {
        // Null, a missing key and an empty text all mean that no output is chosen. A value of
        // another type is refused above instead, which leaves the present output in place.
        const std::optional<QString> id = uscita.isString() && !uscita.toString().isEmpty()
                                              ? std::optional<QString>(uscita.toString())
                                              : std::nullopt;
        _gestisciUscita(id);
        // outputState describes the output named in this answer, so it is shown only when the
        // player mirrors and that id is the one now held.
        if (_s.lettore.inSpecchio() && id && id == _idUscita)
            _mostraUscita(risposta);
    }
    emit rispostaElaborata();
}

void Telecomando::_mostraUscita(const QJsonObject &risposta)
{
    const QJsonValue stato = risposta.value(u"outputState");
    QString perche;
    if (stato.isObject() && !statoRemoto::valido(stato.toObject(), &perche)) {
        qCWarning(logTelecomando).noquote() << "stato dell'uscita scartato:" << perche;
    } else if (stato.isObject() && _s.lettore.mostraRemoto(stato.toObject(), _s.trova) == Specchio::Esito::mostrato) {
        // _inviaComandi compares this count before and after a post to learn whether the output
        // has been heard from.
        ++_statiMostrati;
        _timerConferma.stop(); // the output is there
    }
    const QJsonValue inLinea = risposta.value(u"outputOnline");
    // Compared with exact booleans: a missing or differently typed value changes nothing. This
    // comes after the state is shown, so a last state that says "playing" is stopped again when
    // the output is offline.
    if (inLinea == QJsonValue(false)) {
        // Said once until the output is back; shown stopped at every answer.
        const bool giaDetto = std::exchange(_mutaDetta, true);
        _uscitaMuta(giaDetto ? QString() : _nomeUscita + u" non risponde: è scollegato?"_s);
    } else if (inLinea == QJsonValue(true)) {
        _mutaDetta = false;
    }
}

// The output is gone or silent: the mirror must not look as if it played.
void Telecomando::_uscitaMuta(const QString &avviso)
{
    // Stopped here so that a pending confirmation does not add a second notice about the same
    // silence.
    _timerConferma.stop();
    _s.lettore.uscitaSilenziosa();
    if (!avviso.isEmpty() && _s.avvisa)
        _s.avvisa(avviso);
}

QCoro::Task<> Telecomando::_esegui(QString azione, QJsonValue valore)
{
    if (!_attivo)
        co_return;
    QPointer<Telecomando> vivo(this);
    qCDebug(logTelecomando).noquote() << "eseguo" << azione;
    // A mirror does not play; it only reports (nothing) again.
    if (_s.lettore.inSpecchio() && azione != u"take_over") {
        // The command is not run, but a report is still scheduled; its state is "null" while
        // mirroring.
        _spingi();
        co_return;
    }
    try {
        if (azione == u"shuffle_queue") {
            co_await _s.mescolaORadio();
        } else if (azione == u"take_over") {
            const QJsonObject stato = valore.toObject();
            if (valore.isObject())
                co_await _prendi(stato);
            else
                qCWarning(logTelecomando) << "take_over senza uno stato: ignorato";
        } else {
            _eseguiSubito(azione, valore);
        }
    } catch (const std::exception &e) {
        if (vivo)
            qCWarning(logTelecomando).noquote() << "comando" << azione << "non riuscito:" << e.what();
    }
    // Scheduled after failed and ignored commands too, so the other devices get the real state
    // instead of the one they asked for. Several in a row share one report, as _spingi restarts
    // its timer.
    if (vivo)
        _spingi();
}

void Telecomando::_eseguiSubito(const QString &azione, const QJsonValue &valore)
{
    Lettore &l = _s.lettore;
    // The limit keeps the later conversion to int in range: 1e9 is below the largest 32-bit int,
    // 2147483647.
    const bool numero = valore.isDouble() && std::abs(valore.toDouble()) < 1e9;
    if (azione == u"play") {
        l.riprendi();
    } else if (azione == u"pause") {
        l.pausa();
    } else if (azione == u"next") {
        l.avanti();
    } else if (azione == u"prev") {
        l.indietro();
    } else if (azione == u"seek" && numero) {
        l.vaiASecondi(valore.toDouble());
    } else if (azione == u"volume" && numero) {
        // The value is a percentage and the player takes a fraction: 50 becomes 0.5.
        l.impostaVolume(valore.toDouble() / 100);
    } else if (azione == u"play_queue_index" && numero) {
        // Rounded down, so 2.7 selects entry 2 and -0.5 becomes -1 rather than 0.
        l.salta(int(std::floor(valore.toDouble())));
    } else if (azione == u"play_tracks" && valore.isObject()) {
        _suonaBrani(valore.toObject());
    } else if (azione == u"seek" || azione == u"volume" || azione == u"play_queue_index" || azione == u"play_tracks") {
        // Reached when the name is known but a check above failed, so this branch must stay after
        // the ones that run these actions.
        qCWarning(logTelecomando).noquote() << "comando" << azione << "con un valore di tipo sbagliato: ignorato";
    } else {
        qCInfo(logTelecomando).noquote() << "azione sconosciuta ignorata:" << azione;
    }
}

// Ids this library lacks are left out and the start moves with them: for "a, x, b" with start 2
// and x unknown, the list is "a, b" and the start 1. When none is known, what is playing goes on.
void Telecomando::_suonaBrani(const QJsonObject &valore)
{
    const auto [brani, da] = statoRemoto::braniNoti(valore.value(u"trackIds").toArray(),
                                                     valore.value(u"startIndex").toInteger(0), _s.trova);
    if (!brani.isEmpty())
        _s.lettore.riproduci(brani, da, valore.value(u"shuffle").toBool(false));
}

// Continues here what another device was playing. An empty queue changes nothing, not even the
// mirror. The steps keep their order: stop mirroring, open the list, wait for the start, then
// seek.
QCoro::Task<> Telecomando::_prendi(QJsonObject stato)
{
    const QJsonArray ids = stato.value(u"queue").toArray();
    if (ids.isEmpty())
        co_return;
    QPointer<Telecomando> vivo(this);
    const quint64 g = _generazione;
    // Lives until the coroutine ends. Meanwhile _prendendo keeps _gestisciUscita from turning the
    // player back into a mirror when an answer still names the old output.
    const PresaInCorso presa(this);
    // Must come before anything is played: while mirroring, the calls below would be commands to
    // the other device.
    if (_s.lettore.inSpecchio())
        _s.lettore.smettiSpecchio(true);
    const BraniNoti noti = statoRemoto::braniNoti(ids, stato.value(u"index").toInteger(0), _s.trova);
    const QList<BranoRef> &brani = noti.brani;
    const double p = stato.value(u"position").toDouble(0);
    const bool suonava = stato.value(u"isPlaying") == QJsonValue(true);
    QElapsedTimer t0;
    t0.start();
    // A paused one is opened paused: a pause sent after the opening would
    // reach the engine before the list, and the user would hear it start.
    if (suonava)
        _s.lettore.riproduci(brani, noti.da);
    else
        _s.lettore.riproduciInPausa(brani, noti.da);
    // A position of one second or less is not worth a seek, so the track then simply starts from
    // its beginning.
    if (p > 1 && !brani.isEmpty()) {
        co_await _s.lettore.attendiPartenza(!suonava);
        // Another device may have become the output meanwhile: then these
        // would be commands to it.
        if (!vivo || _generazione != g || _s.lettore.inSpecchio())
            co_return;
        // The time spent opening is added for a playing track: position 60 and 1.5 s of waiting
        // give 61.5. A paused track goes to exactly 60.
        const double passati = double(t0.elapsed()) / 1000;
        _s.lettore.vaiASecondi(suonava ? p + passati : p);
    }
}

// The single place where _idUscita changes during a run. From none or this device to another, the
// player becomes a mirror; from another to this one or to none, the mirror ends; between none and
// this device only the signal is sent.
void Telecomando::_gestisciUscita(std::optional<QString> id)
{
    if (id == _idUscita) {
        // A take-over may have ended the mirror while the output stayed elsewhere.
        if (id && *id != _idDispositivo && !_s.lettore.inSpecchio() && !_prendendo)
            _s.lettore.diventaSpecchio(this);
        return;
    }
    const std::optional<QString> prima = std::exchange(_idUscita, id);
    // Lets scegliUscita notice a change of output that happened while its own request was under
    // way.
    ++_cambiUscita;
    _timerConferma.stop();
    _mutaDetta = false;
    if (id && *id != _idDispositivo) {
        // A fallback for an id not in the list yet; the refresh requested below puts in the real
        // name once it arrives.
        _nomeUscita = uscitaSconosciuta;
        for (const Dispositivo &d : std::as_const(_dispositivi))
            if (d.id == *id) {
                _nomeUscita = d.nome;
                break;
            }
        _s.lettore.diventaSpecchio(this);
        aggiornaDispositivi();
    } else if (prima && *prima != _idDispositivo) {
        _s.lettore.smettiSpecchio(id == _idDispositivo || _prendendo);
    }
    emit cambiato();
}

// Starting a running timer restarts it, so a burst of changes gives one report, sent ritardoSpinta
// after the last. Nothing is kept for later when offline: the loop's next heartbeat carries the
// state then.
void Telecomando::_spingi()
{
    if (!_attivo || !_s.inLinea())
        return;
    _timerSpinta.start();
}

QCoro::Task<> Telecomando::_inviaSpinta(quint64 g)
{
    if (!_attivo || _generazione != g)
        co_return;
    QPointer<Telecomando> vivo(this);
    // Read before the await, because the loop may announce the device meanwhile. What counts is
    // whether it was announced when this request left; otherwise the answer may bring commands
    // meant for an earlier run.
    const bool annunciato = _annunciato;
    try {
        const std::optional<QJsonObject> risposta = co_await _heartbeat(false);
        if (vivo && risposta && _attivo && _generazione == g)
            co_await _elabora(*risposta, g, annunciato);
    } catch (const std::exception &e) {
        if (vivo)
            qCDebug(logTelecomando) << "stato non inviato:" << e.what();
    }
}

// Without an output the command is dropped. The body is built now, so a queued command still goes
// to the device that was the output when it was given, even if the choice changes before it is
// sent.
void Telecomando::comanda(const QString &azione, const QJsonValue &valore)
{
    if (!_idUscita)
        return;
    _comandi.append({_generazione, corpoComando(*_idUscita, azione, valore)});
    if (!_inviando)
        _inviaComandi();
}

// One at a time, so a quick pause and play arrive in that order.
QCoro::Task<> Telecomando::_inviaComandi()
{
    QPointer<Telecomando> vivo(this);
    _inviando = true;
    while (vivo && !_comandi.isEmpty()) {
        const std::pair<quint64, QByteArray> voce = _comandi.takeFirst();
        const quint64 g = voce.first;
        const QByteArray corpo = voce.second;
        // Commands queued before a ferma carry an older generation and are thrown away unsent.
        if (g != _generazione)
            continue;
        bool riuscito = false;
        // Taken before the post: a state shown while the command is on its way already proves that
        // the output is there, and no confirmation is awaited.
        const quint64 visti = _statiMostrati;
        try {
            co_await _post(_api, u"/api/remote/command"_s, corpo, _tempi.limiteComando);
            riuscito = true;
        } catch (const std::exception &e) {
            if (vivo)
                qCInfo(logTelecomando) << "comando non arrivato:" << e.what();
        }
        // Goes on rather than returning: a new run may have queued commands, and comanda starts no
        // second sender while _inviando is true. If the object is gone, the loop condition ends
        // it.
        if (!vivo || _generazione != g)
            continue;
        if (!riuscito && _s.avvisa)
            _s.avvisa(avvisoNonArrivato(_nomeUscita));
        // Accepted, but only a report of the output says it is still there.
        if (riuscito && _statiMostrati == visti && _s.lettore.inSpecchio() && !_timerConferma.isActive())
            _timerConferma.start();
    }
    if (vivo)
        _inviando = false;
}

// With no output chosen, this device counts as the output. audioSpostato follows a failed move as
// well as a successful one, so it tells that the attempt is over, not that it worked.
void Telecomando::spostaAudio(const QString &id)
{
    // Already there: nothing to ask, nothing to say.
    if (id == _idUscita.value_or(_idDispositivo)) {
        emit audioSpostato();
        return;
    }
    QString nome;
    for (const Dispositivo &d : std::as_const(_dispositivi))
        if (d.id == id)
            nome = d.nome;
    const bool questo = id == _idDispositivo;
    QCoro::connect(scegliUscita(id), this, [this, questo, nome](bool riuscito) {
        // Stopped meanwhile (a sign-out): nothing failed, so nothing to say.
        if (_s.avvisa && (riuscito || _attivo))
            _s.avvisa(regoleDispositivi::avvisoSpostamento(riuscito, questo, nome));
        emit audioSpostato();
    });
}

// True means that the server accepted the choice, false that it failed or the run ended. The new
// output is applied here at once, without waiting for the next heartbeat to name it.
QCoro::Task<bool> Telecomando::scegliUscita(QString id)
{
    if (!_attivo)
        co_return false;
    QPointer<Telecomando> vivo(this);
    const quint64 g = _generazione;
    quint64 cambiPrima = 0;
    try {
        if (!_s.lettore.inSpecchio()) {
            // The server hands our latest state to the new output. What the
            // answer carries is handled like any other.
            const bool annunciato = _annunciato;
            const std::optional<QJsonObject> risposta = co_await _heartbeat(false);
            if (vivo && risposta && _generazione == g)
                co_await _elabora(*risposta, g, annunciato);
        }
        if (!vivo || _generazione != g)
            co_return false;
        // Read after the heartbeat above, whose answer may itself change the output; only changes
        // during the request below should count.
        cambiPrima = _cambiUscita;
        co_await _post(_api, u"/api/remote/output"_s, corpoConId(u"deviceId"_s, id), _tempi.limiteComando);
    } catch (const std::exception &e) {
        if (vivo)
            qCInfo(logTelecomando) << "uscita non scelta:" << e.what();
        co_return false;
    }
    if (!vivo || _generazione != g)
        co_return false;
    if (_cambiUscita != cambiPrima) {
        // Another output was learnt while the choice was on its way: it may
        // be the newer one. The server's next answer says which it holds.
        _spingi();
        co_return true;
    }
    _gestisciUscita(id);
    co_return true;
}

// The new name is used and reported at once, and stays for this run even if the store refuses it.
QCoro::Task<> Telecomando::rinomina(QString testo)
{
    QPointer<Telecomando> vivo(this);
    _nome = statoRemoto::nome(testo, _s.tv);
    // A copy, so what is written is the name of this call even if another rename changes _nome.
    const QString nome = _nome;
    emit cambiato();
    _spingi();
    try {
        co_await _s.archivio.scrivi(chiaveNome, nome);
    } catch (const ErroreArchivio &e) {
        if (vivo)
            qCWarning(logTelecomando) << "nome del dispositivo non salvato:" << e.what();
    }
}

// Refreshes the list and, as a second source besides the heartbeat, the output. A failed request,
// another status or a body that is not an array leaves the old list as it was.
QCoro::Task<> Telecomando::aggiornaDispositivi()
{
    const std::shared_ptr<const Api> api = _api;
    if (!api)
        co_return;
    QPointer<Telecomando> vivo(this);
    const quint64 g = _generazione;
    // Remembered for the check at the end: if the request left with A as output and B was chosen
    // meanwhile, a list still marking A must not undo that.
    const std::optional<QString> uscitaPrima = _idUscita;
    try {
        const RichiestaHttp r = richiesta(*api, "GET", u"/api/remote/devices"_s, QByteArray(), _tempi.limiteDispositivi);
        const RispostaHttp risposta = co_await inviaHttp(_client, r);
        if (!vivo || risposta.stato != 200 || !_attivo || _generazione != g)
            co_return;
        const QJsonDocument doc = QJsonDocument::fromJson(risposta.corpo);
        if (!doc.isArray())
            co_return;
        _dispositivi = Dispositivo::elencoDaJson(doc.array());
    } catch (const std::exception &e) {
        if (vivo)
            qCDebug(logTelecomando) << "elenco dei dispositivi non letto:" << e.what();
        co_return;
    }
    if (_idUscita && *_idUscita != _idDispositivo)
        for (const Dispositivo &d : std::as_const(_dispositivi))
            if (d.id == *_idUscita && d.nome != _nomeUscita) {
                _nomeUscita = d.nome;
                if (_s.lettore.inSpecchio())
                    _s.lettore.diventaSpecchio(this); // the player's views show the name
                break;
            }
    // A list asked for before the output changed names the old one.
    if (_idUscita == uscitaPrima)
        for (const Dispositivo &d : std::as_const(_dispositivi))
            if (d.connesso && d.uscita) {
                // For another device this calls aggiornaDispositivi again; that second round finds
                // the id already held and goes no further. A list that marks no connected output
                // leaves the current one alone.
                _gestisciUscita(d.id);
                break;
            }
    emit cambiato();
}

// Ends the run locally first and says goodbye to the server last, so a slow or failing farewell
// does not delay the clean-up. The device id is kept, and commands still queued are dropped by
// their generation.
QCoro::Task<> Telecomando::ferma()
{
    // Raised before anything else: from here on each suspended coroutine of this run finds itself
    // outdated when it wakes.
    ++_generazione;
    _timerSpinta.stop();
    _timerConferma.stop();
    // Taken out of the member so no later request can use it, but kept here for the farewell.
    const std::shared_ptr<const Api> vecchia = std::exchange(_api, nullptr);
    const bool eraAttivo = std::exchange(_attivo, false);
    if (eraAttivo) {
        // Disconnected before the mirror is ended, so the player's signals from that no longer
        // reach this object.
        for (const auto &c : std::as_const(_ascolti))
            disconnect(c);
        _ascolti.clear();
    }
    _s.lettore.smettiSpecchio(false);
    _idUscita.reset();
    _nomeUscita = uscitaSconosciuta;
    _dispositivi.clear();
    // Emptied so that the first player change of the next run differs from what is remembered and
    // is reported, even with the same track and queue.
    _ultimoBrano.reset();
    _ultimoSuona.reset();
    _ultimaCoda.reset();
    _errori = 0;
    _prendendo = false;
    _annunciato = false;
    _mutaDetta = false;
    emit cambiato();
    if (eraAttivo && vecchia)
        co_await _bye(vecchia, _idDispositivo);
}

QCoro::Task<> Telecomando::_bye(std::shared_ptr<const Api> api, QString id)
{
    try {
        co_await _post(api, u"/api/remote/bye"_s, corpoConId(u"deviceId"_s, id), _tempi.limiteBye);
    } catch (const std::exception &) {
        // best effort: the server forgets a silent device by itself
    }
}

// Position and clock are taken together: _suTempo works out from the pair where playback should be
// by now.
void Telecomando::_segnaPos()
{
    _posRif = _s.lettore.tempoFine();
    _istanteRif = oraMs();
}

// Only a different track, a start or stop, or a new queue version causes a report; other changes
// travel with the next heartbeat. After ferma _ultimoSuona is empty and equals neither true nor
// false, so the first call gets through even with no track.
void Telecomando::_suLettore()
{
    const Lettore &l = _s.lettore;
    if (l.inSpecchio())
        return;
    const BranoRef b = l.corrente();
    const std::optional<QString> brano = b ? std::optional<QString>(b->id) : std::nullopt;
    if (brano == _ultimoBrano && _ultimoSuona == l.staSuonando() && _ultimaCoda == l.versioneCoda())
        return;
    _ultimoBrano = brano;
    _ultimoSuona = l.staSuonando();
    _ultimaCoda = l.versioneCoda();
    _segnaPos();
    _spingi();
}

// Tells a jump from normal progress. With the reference at 60 s and 4 s gone, 64 is expected while
// playing and 60 while paused; a reading of 90 is more than 2.5 s off, so the new position is
// reported.
void Telecomando::_suTempo()
{
    const Lettore &l = _s.lettore;
    if (l.inSpecchio())
        return;
    const std::int64_t ora = oraMs();
    const double atteso = _posRif + (l.staSuonando() ? double(ora - _istanteRif) / 1000 : 0);
    if (std::abs(l.tempoFine() - atteso) > 2.5) {
        _segnaPos();
        _spingi();
    } else if (ora - _istanteRif > 5000) {
        // The reference is renewed without a report when over 5 s old, so small differences
        // between the player and the clock do not add up to a false jump.
        _segnaPos();
    }
}
