/*
 * Tries a TCP connection and reports whether it was made in time, sending no data.
 */
#include "api/sonda.h"

#include "asincrono/prossimo_segnale.h"

#include <QElapsedTimer>
#include <QTcpSocket>

QCoro::Task<bool> sondaTcp(QObject *proprietario, QUrl indirizzo, std::chrono::milliseconds limite)
{
    QTcpSocket *presa = new QTcpSocket(proprietario);
    // A port in the address wins; otherwise https means 443 and anything else 80.
    presa->connectToHost(indirizzo.host(), quint16(indirizzo.port(indirizzo.scheme() == u"https" ? 443 : 80)));
    QElapsedTimer trascorso;
    trascorso.start();
    while (presa->state() != QAbstractSocket::ConnectedState && presa->state() != QAbstractSocket::UnconnectedState) {
        // State changes such as the end of the host lookup wake the loop early, so each wait gets
        // only what is left: 1800 of 3000 ms after 1200.
        const qint64 resta = limite.count() - trascorso.elapsed();
        if (resta <= 0)
            break;
        co_await asincrono::prossimoSegnale(presa, &QAbstractSocket::stateChanged, std::chrono::milliseconds(resta));
    }
    const bool connessa = presa->state() == QAbstractSocket::ConnectedState;
    presa->abort();
    presa->deleteLater();
    co_return connessa;
}
