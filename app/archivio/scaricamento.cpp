/*
 * Streams one HTTP GET into a part file and settles on a single outcome. The reply's signals drive
 * it: the head is judged and the file opened, each arrival of data is drained to the file, and the
 * end of the reply triggers the final checks. One timer limits first the wait for the head, then
 * the silence between arrivals. Whatever goes wrong ends in fallisci, and once the outcome has
 * left `inCorso` the handlers return at once, which is what keeps `concluso` to one emission.
 */
#include "archivio/scaricamento.h"

#include "archivio/file_sicuro.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cerrno>

namespace {

// Gives 0 while the reply has no HTTP status, because an invalid QVariant converts to 0.
int statoHttp(QNetworkReply *r)
{
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

Scaricamento::Scaricamento(QNetworkAccessManager &http, const QUrl &url, const QMap<QString, QString> &intestazioni,
                           QString filePart, TempiScaricamento tempi, QObject *parent)
    : QObject(parent)
    , _file(std::move(filePart))
{
    QNetworkRequest req(url);
    // The bearer token must not follow a redirect to another host or port.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (auto i = intestazioni.cbegin(); i != intestazioni.cend(); ++i)
        req.setRawHeader(i.key().toUtf8(), i.value().toUtf8());
    _risposta = http.get(req);
    // As a child, the reply goes away with this object even when the download is dropped halfway.
    _risposta->setParent(this);

    _attesa.setSingleShot(true);
    connect(&_attesa, &QTimer::timeout, this, [this] {
        fallisci(EsitoScaricamento::Tipo::interrotto, QStringLiteral("tempo scaduto"));
    });
    _attesa.start(tempi.testa);
    _silenzio = tempi.silenzio;
    _byteMassimi = tempi.byteMassimi;
    connect(_risposta, &QNetworkReply::metaDataChanged, this, &Scaricamento::suTesta);
    connect(_risposta, &QNetworkReply::readyRead, this, [this] {
        // Each arrival restarts the wait, so a slow but steady body can take far longer than
        // `silenzio` in total.
        _attesa.start(_silenzio);
        suDati();
    });
    connect(_risposta, &QNetworkReply::finished, this, &Scaricamento::suFine);
}

Scaricamento::~Scaricamento()
{
    // Destroying a running download deletes its part file and still emits `concluso`, so a
    // connected slot can run during the destruction.
    if (!finito())
        fallisci(EsitoScaricamento::Tipo::interrotto, QStringLiteral("annullato"));
}

void Scaricamento::suTesta()
{
    // Runs from both metaDataChanged and suDati, whichever comes first; an open file shows the
    // head was already handled, and truncating it again would lose data.
    if (finito() || _file.isOpen() || !_risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    if (statoHttp(_risposta) != 200)
        return fallisci(EsitoScaricamento::Tipo::rifiutato, QStringLiteral("stato %1").arg(statoHttp(_risposta)));
    _attesa.start(_silenzio); // from the head on, the body may not fall silent
    _esito.tipoContenuto = QString::fromLatin1(_risposta->rawHeader("content-type"));
    // A missing length gives 0, which the later checks and `avanzato` take as unknown.
    _attesi = _risposta->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (_byteMassimi > 0 && _attesi > _byteMassimi)
        return fallisci(EsitoScaricamento::Tipo::rifiutato, QStringLiteral("troppo grande"));
    // Unbuffered, so a full disk is seen at the write that hits it, with its errno.
    if (!_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fallisci(EsitoScaricamento::Tipo::disco, _file.errorString(), errno);
}

void Scaricamento::suDati()
{
    suTesta();
    if (finito())
        return;
    while (_risposta->bytesAvailable() > 0) {
        // Reads of at most 65536 bytes keep memory use flat however much has piled up in the
        // reply.
        const QByteArray pezzo = _risposta->read(1 << 16);
        // Cleared so that a failed write that sets no errno does not report an older one.
        errno = 0;
        if (_file.write(pezzo) != pezzo.size())
            return fallisci(EsitoScaricamento::Tipo::disco, _file.errorString(), errno);
        _esito.byte += pezzo.size();
        // The announced length may be absent or too low, so the bytes really received are held to
        // the limit as well.
        if (_byteMassimi > 0 && _esito.byte > _byteMassimi)
            return fallisci(EsitoScaricamento::Tipo::interrotto, QStringLiteral("troppo grande"));
        emit avanzato(_esito.byte, _attesi);
    }
}

void Scaricamento::suFine()
{
    if (finito())
        return;
    // Data can still be waiting when the reply finishes; it must reach the file before the size is
    // compared.
    suDati();
    if (finito())
        return;
    const auto errore = _risposta->error();
    if (errore != QNetworkReply::NoError && statoHttp(_risposta) == 200)
        return fallisci(EsitoScaricamento::Tipo::interrotto, _risposta->errorString());
    if (statoHttp(_risposta) != 200)
        return fallisci(EsitoScaricamento::Tipo::rifiutato,
                        statoHttp(_risposta) ? QStringLiteral("stato %1").arg(statoHttp(_risposta)) : _risposta->errorString());
    // With 1000 bytes announced and 900 written the copy is incomplete. An unknown length (0)
    // skips the test.
    if (_attesi > 0 && _esito.byte < _attesi)
        return fallisci(EsitoScaricamento::Tipo::interrotto, QStringLiteral("download incompleto"));
    // Only a copy that is on the disk may take its final name.
    if (!sincronizzaSuDisco(_file)) {
        const int errore = errno;
        return fallisci(EsitoScaricamento::Tipo::disco, qt_error_string(errore), errore);
    }
    if (_file.close(), _file.error() != QFileDevice::NoError)
        return fallisci(EsitoScaricamento::Tipo::disco, _file.errorString(), errno);
    // Stopped before the outcome is announced, or the timer would fire later on a finished
    // download.
    _attesa.stop();
    _esito.tipo = EsitoScaricamento::Tipo::fatto;
    emit concluso();
}

void Scaricamento::fallisci(EsitoScaricamento::Tipo tipo, const QString &motivo, int errore)
{
    if (finito())
        return;
    _attesa.stop();
    // From here finito() is true, so anything that re-enters during the cleanup below returns
    // without a second `concluso`.
    _esito.tipo = tipo;
    _esito.motivo = motivo;
    _esito.errno_ = errore;
    if (_risposta) {
        // Deleting a running reply drops its connection (abort() here may
        // report an error twice while Qt is still delivering one).
        _risposta->disconnect(this);
        _risposta->deleteLater();
    }
    if (_file.isOpen())
        _file.close();
    QFile::remove(_file.fileName()); // also an old part file: none may outlive a failure
    emit concluso();
}
