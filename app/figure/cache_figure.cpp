#include "figure/cache_figure.h"

#include "api/api.h"
#include "api/errori.h"
#include "api/trasporto_http.h"
#include "asincrono/prossimo_segnale.h"
#include "figure/pota_cartella.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <utility>

Q_LOGGING_CATEGORY(logFigure, "ondalia.figure")

using namespace Qt::StringLiterals;

// One fetch of an address; whoever asks meanwhile waits for its end. It is
// not made at all once everyone who asked has withdrawn.
class VoloFigura : public QObject
{
    Q_OBJECT
public:
    QString url;
    QByteArray dati;
    QList<CacheFigure::Annullata> interessati;

    bool abbandonato() const
    {
        for (const CacheFigure::Annullata &a : interessati)
            if (!a || !*a)
                return false;
        return true;
    }
signals:
    void finito();
};

// A fetch waiting for its turn. It is let go without one once everyone who
// asked has withdrawn.
class TurnoRete : public QObject
{
    Q_OBJECT
public:
    std::shared_ptr<VoloFigura> volo;
    bool concesso = false;
signals:
    void via();
};

namespace {

// A cover's path may come from the server: only a regular file of a
// picture's size is read, never a device or a pipe that would block or
// never end.
QByteArray leggiFile(const QString &percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile() || info.size() > CacheFigure::byteMassimi)
        return {};
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Exactly the file's size: read(limit) would reserve the whole limit.
    return f.read(info.size());
}

bool scriviFile(const QString &percorso, const QByteArray &dati)
{
    QSaveFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.commit();
}

// Same scheme, host and port as our own server: only there the token goes.
bool nostroServer(const QUrl &url, const Api *api)
{
    if (!api)
        return false;
    const QUrl base(api->base());
    return url.scheme() == base.scheme() && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
           && url.port(url.scheme() == u"https" ? 443 : 80) == base.port(base.scheme() == u"https" ? 443 : 80);
}

RichiestaHttp richiestaFigura(const QString &indirizzo, const Api *api, std::chrono::milliseconds limite)
{
    RichiestaHttp r;
    r.url = QUrl(indirizzo);
    r.limite = limite;
    r.corpoMassimo = CacheFigure::byteMassimi;
    if (nostroServer(r.url, api))
        r.intestazioni.append({"Authorization", "Bearer " + api->token().toUtf8()});
    return r;
}

bool annullata(const CacheFigure::Annullata &a)
{
    return a && *a;
}

QImage decodificaEConserva(QByteArray dati, FormaFigura forma, QString fileCache, CacheFigure::Annullata via)
{
    if (annullata(via))
        return {};
    QImage immagine = figure::decodifica(dati, forma);
    // Only a picture earns a place on disk: garbage is fetched again next time.
    if (!immagine.isNull() && !fileCache.isEmpty() && !QFile::exists(fileCache))
        scriviFile(fileCache, dati);
    return immagine;
}

QImage leggiSeVoluta(QString percorso, FormaFigura forma, CacheFigure::Annullata via)
{
    return annullata(via) ? QImage() : figure::decodifica(leggiFile(percorso), forma);
}

QImage leggiDallaCache(QString percorso, FormaFigura forma, CacheFigure::Annullata via)
{
    if (annullata(via))
        return {};
    segnaUsato(percorso);
    return leggiSeVoluta(percorso, forma, via);
}

// The program's own files live in its resources.
QString percorsoLocale(const QString &sorgente)
{
    return sorgente.startsWith(u"assets/") ? u":/"_s + sorgente : sorgente;
}

QString chiaveMemoria(const QString &sorgente, const FormaFigura &forma)
{
    return forma.chiave() + u' ' + sorgente;
}

} // namespace

CacheFigure::CacheFigure(QString cartella, QNetworkAccessManager &http, std::function<std::shared_ptr<const Api>()> api,
                         TempiFigure tempi, QObject *parent)
    : QObject(parent)
    , _cartella(std::move(cartella))
    , _http(http)
    , _api(std::move(api))
    , _tempi(tempi)
    , _memoria(64 * 1024) // KiB
{
    QDir().mkpath(_cartella);
    _lavoro.setMaxThreadCount(2);
    (void)QtConcurrent::run(&_lavoro, potaCartella, _cartella, byteSuDisco);
}

CacheFigure::~CacheFigure()
{
    // The waiting requests hold their turns themselves: without one they end
    // now, and those sharing their fetch with them.
    for (const std::shared_ptr<TurnoRete> &turno : std::exchange(_inAttesa, {}))
        emit turno->via();
    _lavoro.waitForDone();
}

QString CacheFigure::fileInCache(const QString &url) const
{
    return QDir(_cartella).filePath(
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex()));
}

QString CacheFigure::indirizzo(const QString &sorgente, const FormaFigura &forma)
{
    return u"image://figura/%1/%2/%3/%4/"_s.arg(forma.larghezza)
               .arg(forma.altezza)
               .arg(forma.raggio)
               .arg((forma.continuo ? u"c"_s : u"s"_s) + (forma.segnaposto ? QString() : u"v"_s))
           + QString::fromLatin1(sorgente.toUtf8().toHex());
}

std::optional<std::pair<QString, FormaFigura>> CacheFigure::daIndirizzo(const QString &id)
{
    const QStringList parti = id.split(u'/');
    if (parti.size() != 5)
        return std::nullopt;
    bool ok[3] = {};
    FormaFigura forma{parti[0].toInt(&ok[0]), parti[1].toInt(&ok[1]), parti[2].toDouble(&ok[2]),
                      !parti[3].startsWith(u's'), !parti[3].endsWith(u'v')};
    if (!ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    return std::pair(QString::fromUtf8(QByteArray::fromHex(parti[4].toLatin1())), forma);
}

QCoro::Task<QImage> CacheFigure::figura(QString sorgente, FormaFigura forma, Annullata via)
{
    if (sorgente.isEmpty())
        co_return QImage();
    const QString chiave = chiaveMemoria(sorgente, forma);
    if (const QImage *pronta = _memoria.object(chiave))
        co_return *pronta;
    if (annullata(via))
        co_return QImage();

    // Futures are named before awaiting: g++ 12 mishandles temporaries there.
    const QPointer<CacheFigure> vivo(this);
    QImage immagine;
    if (sorgente.startsWith(u"http")) {
        const QString file = fileInCache(sorgente);
        if (QFile::exists(file)) {
            QFuture<QImage> dalDisco = QtConcurrent::run(&_lavoro, leggiDallaCache, file, forma, via);
            immagine = co_await dalDisco;
            if (!vivo)
                co_return QImage();
        }
        if (immagine.isNull() && !_assenti.contains(sorgente) && !annullata(via)) {
            const QByteArray dati = co_await dallaRete(sorgente, via);
            if (!vivo)
                co_return QImage();
            if (!dati.isEmpty()) {
                QFuture<QImage> dallaRisposta =
                    QtConcurrent::run(&_lavoro, decodificaEConserva, dati, forma, file, via);
                immagine = co_await dallaRisposta;
                if (vivo && ++vivo->_daPotare >= 200) {
                    vivo->_daPotare = 0;
                    (void)QtConcurrent::run(&vivo->_lavoro, potaCartella, vivo->_cartella, byteSuDisco);
                }
            }
        }
    } else {
        QFuture<QImage> dalFile = QtConcurrent::run(&_lavoro, leggiSeVoluta, percorsoLocale(sorgente), forma, via);
        immagine = co_await dalFile;
    }
    if (!vivo)
        co_return QImage();
    if (immagine.isNull()) {
        if (!annullata(via))
            qCDebug(logFigure) << "nessuna figura da" << sorgente;
    } else
        _memoria.insert(chiave, new QImage(immagine), int(std::max<qsizetype>(1, immagine.sizeInBytes() / 1024)));
    co_return immagine;
}

// One fetch per address at a time: the rows of an album share its cover.
QCoro::Task<QByteArray> CacheFigure::dallaRete(QString url, Annullata via)
{
    const std::shared_ptr<VoloFigura> gia = _inVolo.value(url);
    if (gia) {
        gia->interessati.append(via);
        // No time limit of its own: the fetch has one. A timer per waiter
        // would cost thousands of timers after a fast scroll.
        co_await asincrono::prossimoSegnale(gia.get(), &VoloFigura::finito);
        // A copy: QCoro moves what co_return hands it, and others read these bytes too.
        QByteArray dati = gia->dati;
        co_return dati;
    }
    const QPointer<CacheFigure> vivo(this);
    const auto volo = std::make_shared<VoloFigura>();
    volo->url = url;
    volo->interessati.append(via);
    _inVolo.insert(url, volo);
    QByteArray dati = co_await scaricaOra(url, volo);
    volo->dati = dati;
    if (vivo && _inVolo.value(url) == volo)
        _inVolo.remove(url);
    emit volo->finito();
    co_return dati;
}

QCoro::Task<QByteArray> CacheFigure::scaricaOra(QString url, std::shared_ptr<VoloFigura> volo)
{
    const QPointer<CacheFigure> vivo(this);
    const bool concesso = co_await attendiTurno(volo);
    if (!vivo || !concesso)
        co_return QByteArray();
    if (volo->abbandonato()) {
        liberaTurno();
        co_return QByteArray();
    }
    ++_richiesteRete;
    const std::shared_ptr<const Api> api = _api ? _api() : nullptr;
    RichiestaHttp richiesta = richiestaFigura(url, api.get(), _tempi.rete);
    QByteArray dati;
    try {
        const RispostaHttp risposta = co_await inviaHttp(_http, std::move(richiesta));
        if (risposta.stato == 200)
            dati = risposta.corpo;
        // A picture that is not there will not be there in a minute either:
        // a long list would otherwise ask for it at every scroll past it.
        else if (vivo && (risposta.stato == 404 || risposta.stato == 410))
            vivo->_assenti.insert(url);
        if (risposta.stato != 200)
            qCDebug(logFigure) << "figura" << url << "stato" << risposta.stato;
    } catch (const std::exception &e) {
        qCDebug(logFigure) << "figura" << url << e.what();
    }
    if (vivo)
        vivo->liberaTurno();
    co_return dati;
}

QCoro::Task<bool> CacheFigure::attendiTurno(std::shared_ptr<VoloFigura> volo)
{
    if (_inRete < scaricamentiInsieme) {
        ++_inRete;
        co_return true;
    }
    lasciaAndareAbbandonati();
    const auto turno = std::make_shared<TurnoRete>();
    turno->volo = std::move(volo);
    _inAttesa.prepend(turno);
    co_await asincrono::prossimoSegnale(turno.get(), &TurnoRete::via);
    co_return turno->concesso;
}

// The place goes to the latest still wanted, as it is.
void CacheFigure::liberaTurno()
{
    while (!_inAttesa.isEmpty()) {
        const std::shared_ptr<TurnoRete> turno = _inAttesa.takeFirst();
        turno->concesso = !turno->volo->abbandonato();
        if (!turno->concesso)
            lascia(*turno);
        emit turno->via();
        if (turno->concesso)
            return;
    }
    --_inRete;
}

// A fast scroll withdraws most of what it asked for: those waiting go at
// once, with what they hold, rather than when their turn would have come.
void CacheFigure::lasciaAndareAbbandonati()
{
    for (qsizetype i = 0; i < _inAttesa.size();) {
        if (!_inAttesa[i]->volo->abbandonato()) {
            ++i;
            continue;
        }
        const std::shared_ptr<TurnoRete> turno = _inAttesa.takeAt(i);
        lascia(*turno);
        emit turno->via();
    }
}

// Whoever asks for the same address from now on starts a fetch of its own.
void CacheFigure::lascia(const TurnoRete &turno)
{
    if (_inVolo.value(turno.volo->url) == turno.volo)
        _inVolo.remove(turno.volo->url);
}

#include "cache_figure.moc"
