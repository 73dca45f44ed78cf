#include "api/trasporto_http.h"

#include "api/errori.h"

#include "asincrono/prossimo_segnale.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace {

bool testaArrivata(QNetworkReply *r)
{
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Errors of the network layer and the protocol: no usable answer, even when
// a status line had already arrived.
bool senzaRisposta(QNetworkReply::NetworkError e)
{
    return (e > QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied)
           || e == QNetworkReply::ProtocolUnknownError || e == QNetworkReply::ProtocolFailure;
}

// Qt copies every header to where a redirect points: a bearer token would
// follow it to another host or port. With one, only redirects within the
// same origin are followed; any other fails the request.
QNetworkRequest::RedirectPolicy politicaRinvii(const RichiestaHttp &r)
{
    for (const auto &intestazione : r.intestazioni)
        if (intestazione.first.compare("Authorization", Qt::CaseInsensitive) == 0)
            return QNetworkRequest::SameOriginRedirectPolicy;
    return QNetworkRequest::NoLessSafeRedirectPolicy;
}

// The body of a request with a size limit, read as it comes.
struct CorpoLimitato
{
    QByteArray dati;
    bool oltre = false;
};

void supera(QNetworkReply *reply, CorpoLimitato &corpo)
{
    corpo.oltre = true;
    reply->abort();
}

// A declared length over the limit ends the request at the head; without
// one, the bytes are counted as they come and the one past the limit ends
// it; Qt's own buffer holds no more than that either. (downloadProgress
// would not do: it is throttled, and falls silent once that buffer is
// full.) None without a limit.
std::shared_ptr<CorpoLimitato> limitaCorpo(QNetworkReply *reply, std::optional<qint64> massimo)
{
    if (!massimo)
        return nullptr;
    auto corpo = std::make_shared<CorpoLimitato>();
    reply->setReadBufferSize(*massimo + 1);
    const auto controlla = [reply, massimo = *massimo, corpo] {
        const QVariant dichiarati = reply->header(QNetworkRequest::ContentLengthHeader);
        if (dichiarati.isValid() && dichiarati.toLongLong() > massimo)
            return supera(reply, *corpo);
        while (!corpo->oltre && reply->bytesAvailable() > 0) {
            corpo->dati += reply->read(massimo + 1 - corpo->dati.size());
            if (corpo->dati.size() > massimo)
                supera(reply, *corpo);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, controlla);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, controlla);
    return corpo;
}

QByteArray corpoDi(QNetworkReply *reply, CorpoLimitato *limitato)
{
    if (!limitato)
        return reply->readAll();
    limitato->dati += reply->readAll();
    return std::move(limitato->dati);
}

} // namespace

QNetworkAccessManager &httpCondiviso()
{
    static auto *http = new QNetworkAccessManager(); // lives as long as the process
    return *http;
}

namespace {

// A manager that goes deletes its replies without `finished`: the wait on one
// is then cancelled, and the reply is not deleted a second time.
class RispostaInCorso
{
public:
    explicit RispostaInCorso(QNetworkReply *reply)
        : _reply(reply)
    {
    }
    ~RispostaInCorso()
    {
        if (_reply)
            _reply->deleteLater();
    }
    QNetworkReply *get() const { return _reply.data(); }
    QNetworkReply *operator->() const { return _reply.data(); }

private:
    QPointer<QNetworkReply> _reply;
};

} // namespace

// Kept out of the coroutine body: g++ 12 mishandles capturing lambdas there.
static void abortisciAllaScadenza(QTimer &scadenza, QNetworkReply *reply, bool &scaduto)
{
    QObject::connect(&scadenza, &QTimer::timeout, reply, [&scaduto, reply] {
        scaduto = true;
        reply->abort();
    });
}

// Qt reads a device body in small pieces while it sends it, so a large
// file never sits whole in memory; the device lives as long as the reply.
static QNetworkReply *invia(QNetworkAccessManager &http, QNetworkRequest &req, const RichiestaHttp &r)
{
    if (!r.sorgente) {
        return r.corpo.isEmpty() && (r.metodo == "GET" || r.metodo == "DELETE")
                   ? http.sendCustomRequest(req, r.metodo)
                   : http.sendCustomRequest(req, r.metodo, r.corpo);
    }
    req.setHeader(QNetworkRequest::ContentLengthHeader, r.sorgente->size());
    QNetworkReply *reply = http.sendCustomRequest(req, r.metodo, r.sorgente.get());
    QObject::connect(reply, &QObject::destroyed, [tieni = r.sorgente] {});
    if (r.avanzamentoInvio)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, r.avanzamentoInvio);
    return reply;
}

QCoro::Task<RispostaHttp> inviaHttp(QNetworkAccessManager &http, RichiestaHttp r)
{
    QNetworkRequest req(r.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, politicaRinvii(r));
    for (const auto &[nome, valore] : r.intestazioni)
        req.setRawHeader(nome, valore);
    const RispostaInCorso reply(invia(http, req, r));

    bool scaduto = false;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    abortisciAllaScadenza(scadenza, reply.get(), scaduto);
    scadenza.start(r.limite);

    const std::shared_ptr<CorpoLimitato> limitato = limitaCorpo(reply.get(), r.corpoMassimo);

    if (r.limiteSoloTesta) {
        // The head or the end, whichever comes first; the timer still aborts.
        while (!reply->isFinished() && !testaArrivata(reply.get()))
            co_await asincrono::prossimoSegnale(reply.get(), &QNetworkReply::metaDataChanged, std::chrono::milliseconds(50));
        if (!scaduto)
            scadenza.stop();
    }
    if (!reply->isFinished())
        co_await asincrono::prossimoSegnale(reply.get(), &QNetworkReply::finished);
    scadenza.stop();

    if (limitato && limitato->oltre)
        throw RispostaTroppoGrande("risposta di " + r.url.host().toStdString() + " oltre il limite di dimensione");
    if (scaduto)
        throw TempoScaduto("nessuna risposta da " + r.url.host().toStdString() + " entro il tempo limite");
    if (senzaRisposta(reply->error()) || !testaArrivata(reply.get()))
        throw ConnessioneFallita(reply->errorString().toStdString());
    co_return RispostaHttp{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                           corpoDi(reply.get(), limitato.get())};
}
