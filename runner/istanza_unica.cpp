/*
 * Keeps one running copy per runtime folder with a file lock, and passes later copies' arguments
 * to it over a local socket. The lock alone decides who holds the instance; the socket only
 * carries messages. prendi() comes first: the holder then listens and reads one line from each
 * peer, while a copy that got false calls consegna(). Receiving needs a running event loop,
 * whereas sending blocks until its deadline.
 */
#include "istanza_unica.h"

#include "consegna.h"
#include "registro_runner.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;

IstanzaUnica::IstanzaUnica(const QString &cartella, QObject *parent)
    : QObject(parent)
    , _cartella(cartella)
{
}

IstanzaUnica::~IstanzaUnica()
{
    // Closing the descriptor releases the lock. The lock file itself stays on disk, and its
    // presence alone means nothing.
    if (_blocco >= 0)
        ::close(_blocco);
}

QString IstanzaUnica::percorsoSocket() const
{
    return _cartella + u"/Ondalia-istanza-unica"_s;
}

// Only a lock held elsewhere gives false. Any other failure is logged and returns true, so this
// copy still runs, but without listening.
bool IstanzaUnica::prendi()
{
    if (_cartella.isEmpty()) {
        qCWarning(logRunner) << "nessuna cartella di runtime: questa copia non vede le altre";
        return true;
    }
    const QByteArray blocco = QFile::encodeName(percorsoSocket() + u".lock"_s);
    // O_CLOEXEC matters for the lock: a child program that inherited the descriptor would keep it
    // held after this process ends.
    _blocco = ::open(blocco.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_blocco < 0) {
        qCWarning(logRunner) << "blocco dell'istanza non disponibile:" << qt_error_string(errno);
        return true;
    }
    if (::flock(_blocco, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close() may overwrite errno.
        const int errore = errno;
        ::close(_blocco);
        _blocco = -1;
        if (errore == EWOULDBLOCK)
            return false;
        qCWarning(logRunner) << "blocco dell'istanza non disponibile:" << qt_error_string(errore);
        return true;
    }

    // A socket still there belongs to a copy that ended without removing
    // it: a live one would hold the lock we now have.
    QLocalServer::removeServer(percorsoSocket());
    _server = new QLocalServer(this);
    // Must be set before listen(), which creates the socket with these permissions.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket *peer = _server->nextPendingConnection())
            accogli(peer);
    });
    if (!_server->listen(percorsoSocket()))
        qCWarning(logRunner).noquote() << "le altre copie non potranno raggiungermi:" << _server->errorString();
    return true;
}

void IstanzaUnica::accogli(QLocalSocket *peer)
{
    // One line, within the wait: a silent, slow or chattering peer is dropped.
    auto riga = std::make_shared<QByteArray>();
    // Counts from the connection, not from the last byte, so sending slowly doesn't extend it.
    // With the peer as context, the timer dies with it.
    QTimer::singleShot(_attesa, peer, [peer] {
        qCWarning(logRunner) << "una copia connessa non ha detto nulla in tempo";
        peer->abort();
    });
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    connect(peer, &QLocalSocket::readyRead, this, [this, peer, riga] {
        // A line may arrive in pieces; the shared buffer keeps them between calls.
        riga->append(peer->readAll());
        const qsizetype fine = riga->indexOf('\n');
        if (fine < 0) {
            // Bounds how much an unfinished line can pile up in memory.
            if (riga->size() > consegna::lunghezzaMassima) {
                qCWarning(logRunner) << "messaggio troppo lungo da una copia connessa";
                peer->abort();
            }
            return;
        }
        const auto argomenti = consegna::decodifica(QByteArrayView(*riga).first(fine));
        // One message per connection: whatever follows the newline is dropped. The peer is deleted
        // later by the event loop, not inside this call.
        peer->abort();
        if (!argomenti) {
            qCWarning(logRunner) << "messaggio illeggibile da una copia connessa";
            return;
        }
        qCInfo(logRunner).noquote() << "un'altra copia è partita con:" << argomenti->join(u' ');
        emit argomentiRicevuti(*argomenti);
    });
}

bool IstanzaUnica::consegna(const QStringList &argomenti, std::chrono::milliseconds limite) const
{
    // One deadline covers connecting, retrying and writing together.
    const QDeadlineTimer scadenza(limite);
    QLocalSocket socket;
    // The holder takes the lock a moment before it listens.
    for (;;) {
        socket.connectToServer(percorsoSocket());
        if (socket.waitForConnected(int(scadenza.remainingTime())))
            break;
        if (scadenza.hasExpired())
            return false;
        // A missing socket fails at once, so the pause keeps the retries from spinning.
        QThread::msleep(20);
    }
    // Before "::" the compiler looks only for scopes, so this names the namespace and not the
    // method.
    socket.write(consegna::codifica(argomenti));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(scadenza.remainingTime())))
            return false;
    }
    socket.disconnectFromServer();
    // True means the bytes were handed to the socket; no answer is awaited.
    return true;
}
