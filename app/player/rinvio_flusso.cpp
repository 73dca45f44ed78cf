#include "player/rinvio_flusso.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

void seguiRinvioStessaOrigine(QNetworkAccessManager &http, const QString &indirizzo,
                              const QMap<QString, QString> &intestazioni, std::chrono::milliseconds limite,
                              QObject *contesto, std::function<void(std::optional<QString>)> esito)
{
    QNetworkRequest richiesta{QUrl(indirizzo)};
    // Qt would copy the headers (the token) to another origin as well.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    richiesta.setTransferTimeout(int(limite.count()));
    richiesta.setMaximumRedirectsAllowed(5);
    for (auto it = intestazioni.begin(); it != intestazioni.end(); ++it)
        richiesta.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    richiesta.setRawHeader("Range", "bytes=0-0"); // only the head matters
    QNetworkReply *risposta = http.get(richiesta);
    risposta->setParent(contesto); // gone with its asker
    auto finito = std::make_shared<bool>(false);
    const auto concludi = [risposta, finito, indirizzo, esito](bool arrivata) {
        if (*finito)
            return;
        *finito = true;
        const QString finale = risposta->url().toString();
        risposta->abort();
        risposta->deleteLater();
        esito(arrivata && finale != indirizzo ? std::optional<QString>(finale) : std::nullopt);
    };
    // The head of the final answer is enough.
    QObject::connect(risposta, &QNetworkReply::metaDataChanged, contesto, [risposta, concludi] {
        const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (stato >= 200 && stato < 300)
            concludi(true);
    });
    QObject::connect(risposta, &QNetworkReply::finished, contesto, [risposta, concludi] {
        const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        concludi(risposta->error() == QNetworkReply::NoError && stato >= 200 && stato < 300);
    });
    // The engine waits in a hook meanwhile: a chain of slow hops, each within
    // the transfer time-out, must not hold it for minutes.
    QTimer::singleShot(limite, risposta, [concludi] { concludi(false); });
}
