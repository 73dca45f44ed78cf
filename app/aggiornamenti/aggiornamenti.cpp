/*
 * Asks the release site for its latest version, compares it with the running one and, on request,
 * downloads the matching installer, checks its signature and starts it. apri sets the running
 * version that checks compare against; a check leaves its find in _disponibile, and
 * installaEAttendi does nothing without one. The waits happen in coroutines, and cambiato tells
 * the views when the state has moved. An install that fails while the object lives ends in
 * fallito, which opens a web page instead.
 */
#include "aggiornamenti/aggiornamenti.h"

#include "aggiornamenti/firma_installatore.h"
#include "aggiornamenti/installatore.h"
#include "aggiornamenti/versioni.h"
#include "api/trasporto_http.h"
#include "archivio/scaricamento.h"
#include "asincrono/prossimo_segnale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

#include <cstdlib>

Q_LOGGING_CATEGORY(logAggiornamenti, "ondalia.aggiornamenti")

using namespace Qt::StringLiterals;

namespace {

RichiestaHttp richiestaUltima(const QString &base, std::chrono::milliseconds limite)
{
    RichiestaHttp r;
    r.url = QUrl(base + u"/api/releases/ondalia/latest"_s);
    r.limite = limite;
    r.corpoMassimo = 64 * 1024;
    return r;
}

QUrl indirizzoFile(const QString &base, const QString &versione, const QString &nome)
{
    // For version 2.1.0 the path is /dl/ondalia/2.1.0/ and then the file's name. The version goes
    // in as it stands, which is why leggiRilascio lets through only texts that versioneUsabile
    // accepts.
    return QUrl(base + u"/dl/ondalia/"_s + versione + u'/' + nome);
}

RichiestaHttp richiestaFirma(const QString &base, const QString &versione, const QString &nome,
                             std::chrono::milliseconds limite)
{
    RichiestaHttp r;
    r.url = indirizzoFile(base, versione, nome + u".sig"_s);
    r.limite = limite;
    // valida refuses a signature that is not exactly 64 bytes, so 1024 leaves ample room for a
    // real one.
    r.corpoMassimo = 1024;
    return r;
}

// The release's page only when it is a web page: it is opened in the browser.
QString paginaSicura(const QJsonValue &url, const QString &predefinita)
{
    // A missing or non-text value turns into an empty string and so ends at predefinita. Strict
    // parsing refuses a malformed address instead of mending it.
    const QUrl u(url.toString(), QUrl::StrictMode);
    if (url.isString() && u.isValid() && (u.scheme() == u"https" || u.scheme() == u"http") && !u.host().isEmpty())
        return url.toString();
    return predefinita;
}

// The latest release from the site's answer; none when the answer is no
// release we can use.
std::optional<Versione> leggiRilascio(const RispostaHttp &risposta, const QString &paginaPredefinita)
{
    if (risposta.stato != 200)
        return std::nullopt;
    // A body that is not JSON gives a null document, so parse errors and arrays leave by the same
    // return below.
    const QJsonDocument doc = QJsonDocument::fromJson(risposta.corpo);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue versione = doc.object().value(u"version"_s);
    // Text only: a number has lost its form already (2.10 reads as 2.1).
    if (!versione.isString())
        return std::nullopt;
    Versione v;
    v.versione = versione.toString();
    // It names a file and a path: anything else is not a release.
    if (!versioneUsabile(v.versione))
        return std::nullopt;
    // A bad page address does not spoil the release: only the page is replaced by the default.
    v.pagina = paginaSicura(doc.object().value(u"url"_s), paginaPredefinita);
    return v;
}

// Outer none: the site gave no usable answer; inner none: no release.
std::optional<std::optional<Versione>> esitoRisposta(const RispostaHttp &risposta, const QString &paginaPredefinita)
{
    std::optional<std::optional<Versione>> esito;
    if (auto v = leggiRilascio(risposta, paginaPredefinita))
        esito.emplace(std::move(v));
    else
        qCWarning(logAggiornamenti) << "risposta del sito dei rilasci inutilizzabile, stato" << risposta.stato;
    return esito;
}

// The private folder, made for our user only and emptied of older
// installers (links and folders too), then a fresh folder of its own inside
// it for this download: nothing there was made by anyone else, and no other
// download of ours writes to the same name.
QString preparaPercorso(const QString &cartella, const QString &nome)
{
    QDir d(cartella);
    if (!d.exists() && !QDir().mkpath(cartella))
        return {};
    // The rights are narrowed before the emptying, so other users can add nothing once it has
    // begun. On a folder that belongs to another user this call normally fails, and the download
    // is given up.
    if (!QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    for (const QFileInfo &vecchio :
         d.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // isDir follows links, so a link to a folder must be told apart: it is removed as a link,
        // while removeRecursively would empty the folder it points to.
        if (vecchio.isDir() && !vecchio.isSymLink())
            QDir(vecchio.filePath()).removeRecursively();
        else
            QFile::remove(vecchio.filePath());
    }
    // mkdtemp writes the chosen name over the six X in place, so it needs a writable buffer in the
    // local file name encoding, and the final path is read back from that buffer.
    QByteArray modello = QFile::encodeName(d.filePath(u"scarico-XXXXXX"_s));
    if (!mkdtemp(modello.data())) // 0700, a name nobody could guess
        return {};
    return QDir(QFile::decodeName(modello)).filePath(nome);
}

TempiScaricamento tempiScaricamento(const Aggiornamenti::Tempi &t)
{
    TempiScaricamento s;
    s.testa = t.testa;
    s.silenzio = t.silenzio;
    // The size limit is the class's own and not part of Tempi: 512 << 20 is 536,870,912 bytes.
    s.byteMassimi = Aggiornamenti::byteMassimiInstallatore;
    return s;
}

bool rendiEseguibile(const QString &percorso)
{
    // Sets the rights rather than adding to them: the owner gets all three, group and others none.
    return QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

std::optional<Versione> rilascioDaRisposta(int stato, const QByteArray &corpo, const QString &pagina)
{
    return leggiRilascio(RispostaHttp{stato, corpo}, pagina);
}

Aggiornamenti::Aggiornamenti(Servizi servizi, QObject *parent)
    : Aggiornamenti(std::move(servizi), Tempi{}, parent)
{
}

Aggiornamenti::Aggiornamenti(Servizi servizi, Tempi tempi, QObject *parent)
    : FonteAggiornamenti(parent)
    , _s(std::move(servizi))
    , _tempi(tempi)
{
}

QString Aggiornamenti::messaggioSitoIrraggiungibile()
{
    return u"Non riesco a contattare il sito: riprova più tardi."_s;
}

QString Aggiornamenti::messaggioDownloadFallito()
{
    return u"Download non riuscito: apro il sito."_s;
}

void Aggiornamenti::apri()
{
    // Calling an empty std::function would throw. Without a reader _attuale stays empty, and then
    // no check offers an update.
    const QString letta = _s.leggiVersione ? _s.leggiVersione() : QString();
    if (letta == _attuale)
        return;
    _attuale = letta;
    emit cambiato();
}

std::optional<QString> Aggiornamenti::versioneDisponibile() const
{
    return _disponibile ? std::optional(_disponibile->versione) : std::nullopt;
}

QCoro::Task<std::optional<Versione>> Aggiornamenti::controlla()
{
    QPointer<Aggiornamenti> vivo(this);
    ++_controlli;
    _controllando = true;
    _messaggio.clear();
    emit cambiato();

    // Stays empty both when the request throws and when the answer is unusable; esitoControllo
    // gives the same message for the two.
    std::optional<std::optional<Versione>> esito;
    try {
        const RispostaHttp risposta = co_await inviaHttp(_s.http, richiestaUltima(_s.baseRilasci, _tempi.controllo));
        esito = esitoRisposta(risposta, _s.paginaDownload);
    } catch (const std::exception &e) {
        qCWarning(logAggiornamenti) << "sito dei rilasci irraggiungibile:" << e.what();
    }
    if (!vivo)
        co_return std::nullopt;
    esitoControllo(esito);
    // A copy: g++ 12 moves from a member named in co_return.
    std::optional<Versione> trovata = _disponibile;
    co_return trovata;
}

void Aggiornamenti::esitoControllo(const std::optional<std::optional<Versione>> &esito)
{
    if (!esito) {
        _messaggio = messaggioSitoIrraggiungibile(); // the version known before stays
    } else {
        const auto &ultima = *esito;
        // With "2.9" running, "2.10" is offered because 10 is compared with 9 as a number. An
        // equal or older release withdraws one found earlier.
        if (ultima && !_attuale.isEmpty() && confrontaVersioni(ultima->versione, _attuale) == 1)
            _disponibile = ultima;
        else
            _disponibile.reset();
        _messaggio = _disponibile ? u"È disponibile Ondalia "_s + _disponibile->versione + u'.'
                                  : u"Hai già l'ultima versione ("_s + _attuale + u")."_s;
    }
    // Checks may overlap, so a count decides: with two running, the first to finish leaves 1 and
    // the flag stays true, the second leaves 0 and clears it.
    _controllando = --_controlli > 0;
    qCInfo(logAggiornamenti).noquote() << "controllo:" << _messaggio;
    emit cambiato();
}

void Aggiornamenti::avviaControllo()
{
    // A QCoro task starts at once and runs on when its Task object is dropped; the result reaches
    // the views through cambiato.
    controlla();
}

void Aggiornamenti::installa()
{
    installaEAttendi();
}

QCoro::Task<> Aggiornamenti::installaEAttendi()
{
    // _progresso doubles as the busy mark. It is set before the first wait, so a second request
    // returns here, and it stays set after a successful start.
    if (!_disponibile || _progresso)
        co_return;
    // The object may be deleted during the wait; the pointer then reads null and no member is
    // touched afterwards.
    QPointer<Aggiornamenti> vivo(this);
    // A copy, because a check that ends during the download may replace or clear _disponibile.
    const Versione versione = *_disponibile;
    _progresso = 0.0;
    emit cambiato();
    const bool avviato = co_await scaricaEAvvia(versione);
    if (!vivo || avviato)
        co_return;
    fallito(versione);
}

// Gives true only when the installer was started. The version is taken by value so that the
// coroutine holds its own copy across the waits.
QCoro::Task<bool> Aggiornamenti::scaricaEAvvia(Versione versione)
{
    QPointer<Aggiornamenti> vivo(this);
    const QString nome = installatore::nomeFile(versione.versione);
    const QString percorso = preparaPercorso(_s.cartellaPrivata, nome);
    if (percorso.isEmpty())
        co_return false;

    auto *scaricamento = new Scaricamento(_s.http, indirizzoFile(_s.baseRilasci, versione.versione, nome), {},
                                          percorso, tempiScaricamento(_tempi), this);
    connect(scaricamento, &Scaricamento::avanzato, this, &Aggiornamenti::suAvanzamento);
    // A download that is over already has sent its signal, and waiting for it here would never
    // end.
    if (!scaricamento->finito())
        co_await asincrono::prossimoSegnale(scaricamento, &Scaricamento::concluso);
    const EsitoScaricamento esito = scaricamento->esito();
    scaricamento->deleteLater();
    if (!vivo)
        co_return false;
    if (esito.tipo != EsitoScaricamento::Tipo::fatto) {
        qCWarning(logAggiornamenti) << "installatore non scaricato:" << esito.motivo;
        co_return false; // the part file is gone already
    }

    // Stays empty on an error or a status other than 200. valida then refuses it by its size, so a
    // missing signature takes the same way out as a wrong one.
    QByteArray firma;
    try {
        const RispostaHttp risposta
            = co_await inviaHttp(_s.http, richiestaFirma(_s.baseRilasci, versione.versione, nome, _tempi.testa));
        if (risposta.stato == 200)
            firma = risposta.corpo;
    } catch (const std::exception &e) {
        qCWarning(logAggiornamenti) << "firma non scaricata:" << e.what();
    }
    if (!vivo)
        co_return false;
    // Made executable only once the signature holds; never started otherwise.
    if (!firmaInstallatore::valida(percorso, nome, firma, _s.chiave) || !rendiEseguibile(percorso)) {
        qCWarning(logAggiornamenti) << "installatore senza una firma valida della chiave dei rilasci: tolto";
        QFile::remove(percorso);
        co_return false;
    }
    // Our own process id goes along so that the installer can wait for this program to end. An
    // unset avviaStaccato counts as a failed start.
    if (!_s.avviaStaccato
        || !_s.avviaStaccato(percorso, installatore::argomenti(QCoreApplication::applicationPid(), _s.cartellaProgramma))) {
        qCWarning(logAggiornamenti) << "installatore non avviato";
        QFile::remove(percorso);
        co_return false;
    }
    qCInfo(logAggiornamenti).noquote() << "installatore avviato:" << percorso;
    // If esci is unset or returns, the true below still keeps installaEAttendi from opening the
    // browser.
    if (_s.esci)
        _s.esci(0);
    co_return true;
}

void Aggiornamenti::suAvanzamento(qint64 ricevuti, qint64 attesi)
{
    // Ignores reports that come when no install is running, and those without a known total, which
    // would make the division meaningless.
    if (!_progresso || attesi <= 0)
        return;
    // 30 of 120 bytes gives 0.25; more bytes than announced still give 1.0.
    const double p = std::min(1.0, double(ricevuti) / double(attesi));
    if (p == *_progresso)
        return;
    _progresso = p;
    emit cambiato();
}

void Aggiornamenti::fallito(const Versione &versione)
{
    _messaggio = messaggioDownloadFallito();
    // Clearing this lets the user try again: _disponibile is left as it was.
    _progresso.reset();
    emit cambiato();
    // leggiRilascio has already filled in a default page, so the empty case concerns a version
    // given through fingi.
    if (_s.apriPagina)
        _s.apriPagina(QUrl(versione.pagina.isEmpty() ? _s.paginaDownload : versione.pagina));
}

void Aggiornamenti::fingi(const Versione &versione)
{
    // Taken without comparing it with the running version; the next check with a usable answer
    // overwrites it.
    _disponibile = versione;
    emit cambiato();
}
