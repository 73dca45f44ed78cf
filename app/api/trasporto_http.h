#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QNetworkAccessManager;

// The process's one HTTP client, created at first use on the GUI thread.
QNetworkAccessManager &httpCondiviso();

struct RichiestaHttp
{
    QByteArray metodo = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> intestazioni;
    QByteArray corpo;
    // A body read from here as it is sent, in place of `corpo`: an open,
    // random-access device (a file), kept alive until the request is gone.
    std::shared_ptr<QIODevice> sorgente;
    std::function<void(qint64 inviati, qint64 totale)> avanzamentoInvio;
    std::chrono::milliseconds limite{20000};
    // true: the limit counts to the response head and the body is then read
    // without one; false: it counts to the end of the answer.
    bool limiteSoloTesta = false;
    // Bodies longer than this end the request with RispostaTroppoGrande
    // before they are held whole; none: any size.
    std::optional<qint64> corpoMassimo;
};

struct RispostaHttp
{
    int stato = 0;
    QByteArray corpo;
};

// Any HTTP status is an answer; no answer raises TempoScaduto or
// ConnessioneFallita (also when the connection breaks inside the body), a
// body over `corpoMassimo` RispostaTroppoGrande.
QCoro::Task<RispostaHttp> inviaHttp(QNetworkAccessManager &http, RichiestaHttp richiesta);
