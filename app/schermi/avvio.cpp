/*
 * Takes the program from a saved sign-in to a library on screen, and back to the sign-in screen. A
 * load reads the token, asks the server, falls back to the saved copy when no usable answer comes,
 * installs the result in the state and connects the player. These coroutines overlap, so they
 * share a generation number: a new sign-in or a sign-out raises it, and a load that finds another
 * number after a wait gives up. While offline, a timer repeats the load silently.
 */
#include "schermi/avvio.h"

#include "api/api.h"
#include "api/errori.h"
#include "api/flussi_sessione.h"
#include "api/sessione.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "asincrono/prossimo_segnale.h"
#include "locali/locali.h"
#include "moduli/moduli.h"
#include "player/audio_account.h"
#include "player/lettore.h"
#include "sample/errore_decodifica.h"
#include "sample/formati.h"
#include "sample/playlist.h"
#include "stato/stato.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(logCaricamento, "ondalia.caricamento")

namespace {

// The playlists of a load; an element that is no object throws.
QList<PlaylistRef> playlistDa(const QJsonArray &voci)
{
    QList<PlaylistRef> r;
    for (const QJsonValue &v : voci) {
        // One bad element fails the whole load instead of being dropped; caricaLibreria catches
        // the error and treats the answer as not arrived.
        if (!v.isObject())
            throw ErroreDecodifica(QStringLiteral("playlist: ogni elemento deve essere un oggetto"));
        r.append(std::make_shared<Playlist>(Playlist::daJson(v.toObject())));
    }
    return r;
}

} // namespace

Avvio::Avvio(ServiziAvvio servizi, QProcessEnvironment ambiente, TempiAvvio tempi, QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
    , _ambiente(std::move(ambiente))
    , _tempi(tempi)
{
    _riprova.setInterval(_tempi.riprova);
    connect(&_s.inLinea, &InLinea::cambiato, this, &Avvio::cambiato); // the summary says offline
    // A silent load can outlast the interval; without the flag a slow server would gather
    // overlapping loads.
    connect(&_riprova, &QTimer::timeout, this, [this] {
        if (!_s.inLinea.valore() && !_silenziosoInCorso)
            _ricaricaSilenziosa();
    });
}

Avvio::~Avvio()
{
    // Hooks the services keep must not reach this screen once it is gone.
    _s.lettore.controllaSessione = nullptr;
    _s.stato.ricarica = nullptr;
}

// Decodes a server answer and the saved copy alike, so both pass the same checks. A malformed
// playlist throws, and both callers catch it.
Avvio::Caricati Avvio::caricati(const DatiServer &d)
{
    Caricati c;
    c.brani = braniJson::elencoDaJson(d.brani);
    c.statistiche = d.statistiche;
    c.preferiti = d.preferiti;
    c.playlist = playlistDa(d.playlist);
    return c;
}

// 12 tracks, 3 albums and 1 artist while offline give "12 brani · 3 album · 1 artista · senza
// rete". Artists without a cover are not counted, as Libreria leaves them out.
QString Avvio::riassunto() const
{
    if (!_libreria)
        return QString();
    const qsizetype artisti = _libreria->artisti.size();
    return nBrani(_libreria->brani.size()) + QStringLiteral(" · %1 album · %2 ").arg(_libreria->elencoAlbum.size()).arg(artisti)
           + (artisti == 1 ? QStringLiteral("artista") : QStringLiteral("artisti"))
           + (_s.inLinea.valore() ? QString() : QStringLiteral(" · senza rete"));
}

void Avvio::avvia()
{
    if (!_avviato) {
        _avviato = true;
        emit cambiato();
    }
    // The connection is kept so that a second call does not add another, which would rebuild the
    // library twice per change.
    if (!_ascoltoLocali)
        _ascoltoLocali = connect(&_s.locali, &Locali::braniCambiati, this, &Avvio::ricomponi);
    caricaLibreria();
}

QCoro::Task<> Avvio::caricaLibreria(bool silenzioso)
{
    QPointer<Avvio> vivo(this);
    // Taken before the first wait: a load started at generation 4 that resumes after a sign-out
    // made it 5 stops without touching the screen.
    const int g = _generazione;
    if (!silenzioso) {
        _caricamento = true;
        _errore.reset();
        emit cambiato();
    }
    co_await _attendiUscita();
    if (!vivo || g != _generazione)
        co_return;

    std::optional<QString> token;
    try {
        token = co_await _s.sessione.token();
    } catch (const std::exception &e) {
        qCWarning(logCaricamento) << "accesso salvato illeggibile:" << e.what();
    }
    if (!vivo || g != _generazione)
        co_return;
    if (!token) {
        _caricamento = false;
        _serveAccesso = true;
        emit cambiato();
        co_return;
    }

    const auto api = std::make_shared<const Api>(*token, _s.baseMusica, _s.http);
    _s.archivio.apri();
    _s.archivio.impostaApi(api);
    moduli::impostaLocali(_s.stato, _s.locali, _ambiente);
    co_await _s.locali.caricaIndice();
    if (!vivo || g != _generazione)
        co_return;
    const bool estranea = co_await _s.sessione.copiaEstranea();
    if (!vivo || g != _generazione)
        co_return;
    const bool cacheUsabile = _s.archivio.esisteLibreria() && !estranea;

    std::optional<DatiServer> grezzi;
    std::optional<Caricati> dati;
    std::optional<ErroreApi> rifiuto;
    try {
        // With a usable copy to fall back on, a visible load waits only the short time; a silent
        // load, or one without a copy, takes the long one.
        grezzi = co_await raccogliLibreria(api, cacheUsabile && !silenzioso ? _tempi.breve : _tempi.lungo);
        dati = caricati(*grezzi);
    } catch (const ErroreApi &e) {
        // Kept for later because a catch block cannot co_await, and the 401 case has to.
        rifiuto = e;
    } catch (const std::exception &e) {
        qCInfo(logCaricamento) << "libreria non arrivata:" << e.what();
    }
    if (!vivo || g != _generazione)
        co_return;

    if (dati) {
        _s.inLinea.imposta(true);
        _riprova.stop();
        DatiLibreria documento;
        static_cast<DatiServer &>(documento) = *grezzi;
        // Not awaited, so the library shows without waiting for the copy to be written.
        _salvaCache(std::move(documento), g);
        co_await _mostra(api, std::move(*dati), *token, g);
        co_return;
    }

    // A server that refuses is not offline, so the saved copy stays unused. 401 leads to the
    // sign-in screen; another status, such as 500, shows its message.
    if (rifiuto) {
        const bool scaduto = rifiuto->statoHttp() == 401;
        if (scaduto) {
            try {
                co_await _s.sessione.esci();
            } catch (const std::exception &e) {
                qCWarning(logCaricamento) << "accesso salvato non tolto:" << e.what();
            }
            if (!vivo || g != _generazione)
                co_return;
        }
        _caricamento = false;
        _serveAccesso = _serveAccesso || scaduto;
        if (!scaduto)
            _errore = rifiuto->messaggio();
        emit cambiato();
        co_return;
    }

    std::optional<Caricati> daCache;
    if (cacheUsabile && !silenzioso) {
        if (const auto cache = _s.archivio.leggiLibreria()) {
            try {
                daCache = caricati(*cache);
            } catch (const std::exception &e) {
                qCWarning(logCaricamento) << "cache della libreria illeggibile:" << e.what();
            }
        }
    }
    if (!daCache) {
        if (!silenzioso) {
            _caricamento = false;
            _errore = QString::fromUtf8(testoNonRisponde);
            emit cambiato();
        }
        co_return;
    }
    // Set before _mostra, which reads it when choosing the account name, and needed by the timer,
    // whose ticks do nothing while online.
    _s.inLinea.imposta(false);
    _avviaRiprova();
    co_await _mostra(api, std::move(*daCache), *token, g);
}

QCoro::Task<> Avvio::_ricaricaSilenziosa()
{
    QPointer<Avvio> vivo(this);
    _silenziosoInCorso = true;
    co_await caricaLibreria(true);
    if (vivo)
        _silenziosoInCorso = false;
}

QCoro::Task<> Avvio::_salvaCache(DatiLibreria documento, int g)
{
    QPointer<Avvio> vivo(this);
    const bool salvata = co_await _s.archivio.salvaLibreria(std::move(documento));
    // The cache is this account's again: an offline start may use it.
    if (salvata && vivo && g == _generazione)
        co_await _s.sessione.copiaRifatta();
}

QCoro::Task<> Avvio::_mostra(std::shared_ptr<const Api> api, Caricati dati, QString token, int g)
{
    QPointer<Avvio> vivo(this);
    _installa(api, dati);

    try {
        co_await _s.lettore.collega(api);
    } catch (const std::exception &e) {
        // The library shows anyway; playing will say what is wrong.
        qCWarning(logCaricamento) << "lettore non collegato:" << e.what();
    }
    if (!vivo || g != _generazione)
        co_return;
    _collegaGanci(api);

    const bool inLinea = _s.inLinea.valore();
    const std::function<bool()> uscito = _cambiataDa(g);
    const std::optional<QString> nome = co_await nomeAccountDaMostrare(_s.sso, _s.sessione, token, inLinea, uscito);
    if (!vivo || g != _generazione)
        co_return;
    _libreria = _s.stato.libreria(); // a rebuild for local files may have come meanwhile
    if (nome)
        _nomeMostrato = *nome;
    _caricamento = false;
    emit cambiato();
    // Comes last, since ricomponi ignores changes to local files until _libreria is set.
    _s.locali.scansiona();
}

void Avvio::_installa(const std::shared_ptr<const Api> &api, const Caricati &dati)
{
    _braniServer = dati.brani;
    _statsServer = dati.statistiche;
    _s.stato.imposta(api, Libreria::daServer(_braniServer, _statsServer, _s.locali.brani()), dati.preferiti,
                     dati.playlist);
}

void Avvio::_collegaGanci(const std::shared_ptr<const Api> &api)
{
    // The services keep these hooks, hence the guarded pointer; once the screen is gone, ricarica
    // returns a finished task so its caller can still await it.
    const QPointer<Avvio> questo(this);
    _s.lettore.controllaSessione = [questo] {
        if (questo)
            questo->controllaSessione();
    };
    _s.stato.ricarica = [questo]() -> QCoro::Task<> {
        if (questo)
            return questo->caricaLibreria(true);
        return []() -> QCoro::Task<> { co_return; }();
    };
    const QString prova = _ambiente.value(QStringLiteral("ONDALIA_PROVA"));
    if (avviaPresenza && (prova.isEmpty() || _ambiente.value(QStringLiteral("ONDALIA_PROVA_REMOTO")) == u"1"))
        avviaPresenza(api);
    if (_ambiente.value(QStringLiteral("ONDALIA_MUTO")) == u"1")
        _s.lettore.impostaVolume(0);
}

// Reuses the last server data, favourites and playlists without asking the server. After a
// sign-out _libreria is empty, so a late signal cannot bring the library back.
void Avvio::ricomponi()
{
    if (!_libreria || !_s.stato.api())
        return;
    _s.stato.imposta(_s.stato.api(), Libreria::daServer(_braniServer, _statsServer, _s.locali.brani()),
                     _s.stato.idPreferiti(), _s.stato.elencoPlaylist());
    _libreria = _s.stato.libreria();
    emit cambiato();
}

QCoro::Task<> Avvio::tokenOttenuto(QString token)
{
    QPointer<Avvio> vivo(this);
    co_await _attendiUscita();
    if (!vivo)
        co_return;
    // Raised after the wait, so loads begun under the previous sign-in stop and the number checked
    // below is this sign-in's own.
    const int g = ++_generazione;
    try {
        co_await _s.sessione.salva(token);
    } catch (const std::exception &e) {
        qCWarning(logCaricamento) << "accesso non salvato:" << e.what();
    }
    if (!vivo || g != _generazione)
        co_return;
    _serveAccesso = false;
    _perche.reset();
    _altro = false;
    emit cambiato();
    co_await caricaLibreria();
}

QCoro::Task<> Avvio::esci(bool altro)
{
    return tornaAllAccesso(altro, std::nullopt);
}

QCoro::Task<> Avvio::tornaAllAccesso(bool altro, std::optional<QString> perche)
{
    QPointer<Avvio> vivo(this);
    // A count, as two sign-outs can overlap: waiters go on at 0, not when the first one ends.
    ++_usciteInCorso;
    // A QCoro task runs at once up to its first suspension, so the generation has moved on before
    // the fields below are cleared and no pending load can fill them again.
    QCoro::Task<> uscita = _chiudiSessione();
    _libreria.reset();
    _nomeMostrato.clear();
    _errore.reset();
    _caricamento = false;
    _serveAccesso = true;
    _perche = perche;
    _altro = altro;
    emit cambiato();
    try {
        co_await std::move(uscita);
    } catch (const std::exception &e) {
        qCWarning(logCaricamento) << "uscita non completa:" << e.what();
    }
    if (!vivo)
        co_return;
    // Lowered before the signal, because woken waiters test the count again.
    --_usciteInCorso;
    emit uscitaFinita();
}

QCoro::Task<> Avvio::_chiudiSessione()
{
    ++_generazione;
    _riprova.stop();
    _s.archivio.impostaApi(nullptr);
    co_await sequenzaUscita(_s.sessione, _s.sso, _fermaAudio());
}

std::function<QCoro::Task<>()> Avvio::_fermaAudio()
{
    return [this] { return fermaAudioDellAccount(_s.lettore, fermaPresenza); };
}

QCoro::Task<> Avvio::controllaSessione()
{
    if (_controllando || !_libreria || !_s.stato.api())
        co_return;
    QPointer<Avvio> vivo(this);
    _controllando = true;
    const int g = _generazione;
    const std::shared_ptr<const Api> api = _s.stato.api();
    bool scaduto = false;
    try {
        // The favourites are requested just for the status: 401 means the sign-in has expired,
        // other errors prove nothing.
        co_await api->preferiti();
    } catch (const ErroreApi &e) {
        scaduto = e.statoHttp() == 401;
    } catch (const std::exception &) {
        // out of reach: nothing to conclude
    }
    if (!vivo)
        co_return;
    _controllando = false;
    // A 401 for a sign-in that was replaced during the request must not close the new one.
    if (scaduto && g == _generazione) {
        const std::optional<QString> perche = QString::fromUtf8(testoAccessoScaduto);
        co_await tornaAllAccesso(false, perche);
    }
}

QCoro::Task<> Avvio::_attendiUscita()
{
    QPointer<Avvio> vivo(this);
    while (vivo && _usciteInCorso > 0)
        co_await asincrono::prossimoSegnale(this, &Avvio::uscitaFinita);
}

void Avvio::_avviaRiprova()
{
    // Calling start on a running QTimer would begin its interval afresh and put off the next
    // attempt.
    if (!_riprova.isActive())
        _riprova.start();
}

std::function<bool()> Avvio::_cambiataDa(int g)
{
    const QPointer<Avvio> questo(this);
    // Also true once the screen is gone, so its holder can ask without touching a deleted object.
    return [questo, g] { return !questo || g != questo->_generazione; };
}
