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

constexpr auto troppoGrande = "ondaliaTroppoGrande";

// Qt stops reading the socket once its buffer is full, so the excess is seen
// before more than one byte of it is held. The mark is kept on the reply
// itself, so the connection points at nothing the caller owns.
void limitaCorpo(QNetworkReply *reply, qint64 massimo)
{
    reply->setReadBufferSize(massimo + 1);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, massimo](qint64 ricevuti, qint64 totale) {
        if (ricevuti > massimo || totale > massimo) {
            reply->setProperty(troppoGrande, true);
            reply->abort();
        }
    });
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

QCoro::Task<RispostaHttp> inviaHttp(QNetworkAccessManager &http, RichiestaHttp r)
{
    QNetworkRequest req(r.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, politicaRinvii(r));
    for (const auto &[nome, valore] : r.intestazioni)
        req.setRawHeader(nome, valore);
    const RispostaInCorso reply(r.corpo.isEmpty() && (r.metodo == "GET" || r.metodo == "DELETE")
                                    ? http.sendCustomRequest(req, r.metodo)
                                    : http.sendCustomRequest(req, r.metodo, r.corpo));

    bool scaduto = false;
    QTimer scadenza;
    scadenza.setSingleShot(true);
    abortisciAllaScadenza(scadenza, reply.get(), scaduto);
    scadenza.start(r.limite);

    if (r.corpoMassimo)
        limitaCorpo(reply.get(), *r.corpoMassimo);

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

    if (reply->property(troppoGrande).toBool())
        throw RispostaTroppoGrande("risposta di " + r.url.host().toStdString() + " oltre il limite di dimensione");
    if (scaduto)
        throw TempoScaduto("nessuna risposta da " + r.url.host().toStdString() + " entro il tempo limite");
    if (senzaRisposta(reply->error()) || !testaArrivata(reply.get()))
        throw ConnessioneFallita(reply->errorString().toStdString());
    co_return RispostaHttp{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}
