/*
 * Keeps copies of tracks for listening without a network, and an index on disk that ties each
 * track id to its file. scarica() puts tracks in a queue in memory and wakes a single worker
 * coroutine, which fetches them one at a time: into a .part file, then under the final name, then
 * into the index. Nothing is downloaded until apri() has set the folder and impostaApi() has given
 * an Api. A full disk or repeated failures pause the worker with the queue kept, and the next
 * request for a new track starts it again. The library cache goes through here too, written on a
 * thread of its own.
 */
#include "archivio/archivio.h"

#include "api/api.h"
#include "archivio/file_sicuro.h"
#include "archivio/in_linea.h"
#include "asincrono/prossimo_segnale.h"
#include "sample/formati.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

Q_LOGGING_CATEGORY(logScaricati, "ondalia.scaricati")

namespace {

constexpr auto nomeIndice = "indice.json";

// The content type wins over the track's own format: "audio/flac" gives flac whatever `formato`
// says. With a type not recognised, "ogg" stays ogg, while "json", "../x" or an empty format
// become mp3.
QString estensione(const QString &tipoContenuto, const QString &formato)
{
    if (tipoContenuto.contains(u"flac"))
        return QStringLiteral("flac");
    if (tipoContenuto.contains(u"mpeg"))
        return QStringLiteral("mp3");
    // The server's word becomes part of a file name: only a plain extension,
    // and never one of the folder's own files (a track "indice" in "json"
    // would overwrite the index).
    const bool semplice = !formato.isEmpty() && formato.size() <= 8
                          && std::all_of(formato.cbegin(), formato.cend(), [](QChar c) {
                                 return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
                             });
    const bool nostra = formato == u"json" || formato == u"part";
    return semplice && !nostra ? formato : QStringLiteral("mp3");
}

QJsonObject voce(const QString &file, qint64 byte)
{
    QJsonObject v;
    v.insert(QStringLiteral("file"), file);
    v.insert(QStringLiteral("byte"), byte);
    v.insert(QStringLiteral("quando"), QDateTime::currentMSecsSinceEpoch());
    return v;
}

// A size read from the index; one no file can have counts as none.
qint64 byteDi(const QJsonValue &voce)
{
    // A missing or non-numeric size becomes -1 and so counts as 0. Up to 2^53 a double holds every
    // whole number exactly; the bound also keeps the conversion to qint64 within range.
    const double b = voce.toObject().value(QStringLiteral("byte")).toDouble(-1);
    return b >= 0 && b <= 0x1p53 ? qint64(b) : 0;
}

// Only names our downloads make (a sanitised id and a plain extension):
// removing an entry deletes its file, and Qt reads a name starting with ":"
// as its resources.
bool nomeDiCopia(const QString &file)
{
    // "abc_1.flac" passes, "../x.mp3" and "a.b.mp3" do not. The second test ignores case because
    // "Indice.json" fits the pattern, and on a file system that ignores case it would be the index
    // itself.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-]*\\.[a-z0-9]{1,8}$"));
    return forma.match(file).hasMatch() && file.compare(QLatin1String(nomeIndice), Qt::CaseInsensitive) != 0;
}

QString fileDi(const QJsonValue &voce)
{
    return voce.toObject().value(QStringLiteral("file")).toString();
}

// No room on the disk, the user's quota used up, or a file larger than allowed: for the listener
// all three mean lack of space.
bool discoPieno(int errore)
{
    return errore == ENOSPC || errore == EDQUOT || errore == EFBIG;
}

} // namespace

Archivio::Archivio(QString cartellaDati, InLinea &inLinea, QNetworkAccessManager &http, TempiScaricamento tempi,
                   QObject *parent)
    : QObject(parent)
    , _cartellaDati(std::move(cartellaDati))
    , _inLinea(inLinea)
    , _http(http)
    , _tempi(tempi)
{
    // With one thread the saves of the library run one after another in the order asked, so an
    // older one cannot end up over a newer one.
    _scrittoreCache.setMaxThreadCount(1);
}

void Archivio::apri()
{
    // Only the first call reads the disk; later ones would bring back nothing new.
    if (_cartella)
        return;
    _cartella = QDir(_cartellaDati).filePath(QStringLiteral("offline"));
    QDir().mkpath(*_cartella); // a failure shows at the first download

    // A missing or malformed index gives an empty one. Entries with an unacceptable name or
    // without their file are left out in memory, and vanish from the disk at the next save.
    QFile f(_nellaCartella(QString::fromLatin1(nomeIndice)));
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject letto = QJsonDocument::fromJson(f.readAll()).object();
        for (auto i = letto.begin(); i != letto.end(); ++i) {
            const QString file = fileDi(i.value());
            if (!i.key().isEmpty() && i.value().isObject() && nomeDiCopia(file) && QFile::exists(_nellaCartella(file)))
                _indice.insert(i.key(), i.value());
        }
    }
    emit cambiato();
}

// Only replaces the pointer and starts nothing. With a null one the worker stops after the track
// in progress and the rest of the queue stays.
void Archivio::impostaApi(std::shared_ptr<const Api> api)
{
    _api = std::move(api);
}

// Leaves out local tracks, those already copied or queued, and repeats within the list. With
// `subito` the new ones go in front in their own order: A, B added to a queue of C, D give A, B,
// C, D. The download in progress is not interrupted.
void Archivio::scarica(const QList<BranoRef> &brani, bool subito)
{
    QList<BranoRef> nuovi;
    QSet<QString> presi;
    for (const BranoRef &b : brani) {
        if (b->locale() || scaricato(b->id) || inFila(b->id) || presi.contains(b->id))
            continue;
        presi.insert(b->id);
        nuovi.append(b);
    }
    if (nuovi.isEmpty())
        return;
    if (subito)
        _coda = nuovi + _coda;
    else
        _coda += nuovi;
    _fallimenti = 0;
    emit cambiato();
    // The task is dropped on purpose of its design: a QCoro coroutine starts at the call and goes
    // on without it. If a worker is already running, this call returns at once.
    _lavoratore();
}

// The track being downloaded has already left `_coda`, so it is checked apart.
bool Archivio::inFila(const QString &id) const
{
    if (_corrente == id)
        return true;
    return std::any_of(_coda.cbegin(), _coda.cend(), [&](const BranoRef &b) { return b->id == id; });
}

// Answers from the index without looking at the disk; before apri() there is no folder and so no
// file.
std::optional<QString> Archivio::file(const QString &id) const
{
    const auto i = _indice.constFind(id);
    if (i == _indice.constEnd() || !_cartella)
        return std::nullopt;
    return _nellaCartella(fileDi(*i));
}

void Archivio::rimuovi(const QList<BranoRef> &brani)
{
    for (const BranoRef &b : brani) {
        _coda.removeIf([&](const BranoRef &q) { return q->id == b->id; });
        const auto i = _indice.find(b->id);
        if (i == _indice.end())
            continue;
        QFile::remove(_nellaCartella(fileDi(*i)));
        _indice.erase(i);
    }
    // Saved once after the whole list, not for each track.
    _salvaIndice();
    emit cambiato();
}

// Deletes what the index lists, not the folder, so other files in it are left alone.
void Archivio::svuota()
{
    _coda.clear();
    for (const QJsonValue v : std::as_const(_indice))
        QFile::remove(_nellaCartella(fileDi(v)));
    _indice = QJsonObject();
    _salvaIndice();
    emit cambiato();
}

QSet<QString> Archivio::ids() const
{
    const QStringList chiavi = _indice.keys();
    return QSet<QString>(chiavi.cbegin(), chiavi.cend());
}

QSet<QString> Archivio::idsInFila() const
{
    QSet<QString> r;
    for (const BranoRef &b : _coda)
        r.insert(b->id);
    if (_corrente)
        r.insert(*_corrente);
    return r;
}

qint64 Archivio::byte() const
{
    qint64 somma = 0;
    // The sizes come from a file and may be absurd: 1024 entries of 2^53 add up to 2^63, one more
    // than a qint64 holds. The total then stops at the maximum and does not turn negative.
    for (const QJsonValue v : _indice)
        if (qAddOverflow(somma, byteDi(v), &somma))
            return std::numeric_limits<qint64>::max();
    return somma;
}

bool Archivio::riproducibile(const Brano &brano) const
{
    return brano.locale() || _inLinea.valore() || scaricato(brano.id);
}

void Archivio::finestraOffline(const QList<BranoRef> &rimanenti)
{
    if (!finestraAttiva() || !_inLinea.valore() || rimanenti.size() <= 1)
        return;
    // The first track is the one playing, so it is skipped, and at most `finestra` of those after
    // it are taken: with a window of 3, A, B, C, D, E gives B, C, D. They go ahead of older
    // requests because they are needed sooner.
    scarica(rimanenti.mid(1, finestra), true);
}

void Archivio::suCambioBrano(const QList<BranoRef> &rimanenti)
{
    finestraOffline(rimanenti);
    if (!rimanenti.isEmpty() && radioSuBrano)
        radioSuBrano(rimanenti.first());
}

// The data is moved to the writer thread, and the caller's thread stays free until the result
// comes back.
QCoro::Task<bool> Archivio::salvaLibreria(DatiLibreria dati)
{
    co_return co_await QtConcurrent::run(&_scrittoreCache, &cacheLibreria::salva, _cartellaDati, std::move(dati));
}

std::optional<DatiLibreria> Archivio::leggiLibreria() const
{
    return cacheLibreria::leggi(_cartellaDati);
}

bool Archivio::esisteLibreria() const
{
    return cacheLibreria::esiste(_cartellaDati);
}

QCoro::Task<> Archivio::_lavoratore()
{
    if (_lavora || !_cartella)
        co_return;
    // Set before the first co_await: a scarica() that arrives during a download finds it true and
    // only adds to the queue, which this loop then picks up.
    _lavora = true;
    while (!_coda.isEmpty() && _api) {
        const BranoRef brano = _coda.takeFirst();
        // A track put back after a failed save of the index already has its copy, and is passed
        // over here.
        if (scaricato(brano->id))
            continue;
        _corrente = brano->id;
        emit cambiato();
        // Failure is the starting value, so an exception counts like any download that did not
        // arrive.
        Esito esito = Esito::fallito;
        try {
            esito = co_await _scarica(brano);
        } catch (const std::exception &e) {
            // Whatever went wrong, the worker must not stay marked as running.
            qCWarning(logScaricati) << "download interrotto:" << brano->id << e.what();
        }
        _corrente.reset();
        if (esito == Esito::fatto) {
            _fallimenti = 0;
            _ultimoAvviso.clear();
        } else if (esito == Esito::disco) {
            // Every other track would fail the same way: keep them all.
            _coda.prepend(brano);
            // No notice here: _scarica() has already given one before returning `disco`.
            break;
        } else if (++_fallimenti >= maxFallimenti) {
            // Failures below the limit drop their track; the one that reaches it goes back to the
            // head of the queue. The text says three and must agree with `maxFallimenti`.
            _coda.prepend(brano);
            _avvisa(QStringLiteral("Download in pausa: tre brani di fila non sono arrivati"));
            break;
        }
        emit cambiato();
    }
    // The breaks arrive here too, without the signal inside the loop, hence the one below. With
    // the flag left set no later request could start a worker.
    _lavora = false;
    _corrente.reset();
    emit cambiato();
}

// `brano` is taken by value so that it lives in the coroutine frame across the wait. Writing to
// .part first means that a file under its final name is a finished download.
QCoro::Task<Archivio::Esito> Archivio::_scarica(BranoRef brano)
{
    const QString nome = idSanificato(brano->id);
    const QString parte = _nellaCartella(nome + QStringLiteral(".part"));
    auto *scaricamento = new Scaricamento(_http, QUrl(_api->flusso(brano->id, qualita(), true)), _api->intestazioni(),
                                          parte, _tempi, this);
    // It may have ended already, and waiting for a signal that has gone by would never return.
    if (!scaricamento->finito())
        co_await asincrono::prossimoSegnale(scaricamento, &Scaricamento::concluso);
    const EsitoScaricamento esito = scaricamento->esito();
    // Not a plain delete: this code may be running from within the object's own signal.
    scaricamento->deleteLater();

    if (esito.tipo == EsitoScaricamento::Tipo::disco) {
        qCWarning(logScaricati) << "non scritto:" << brano->id << esito.motivo;
        _fermaPerDisco(esito.errno_);
        co_return Esito::disco;
    }
    if (esito.tipo != EsitoScaricamento::Tipo::fatto) {
        qCInfo(logScaricati) << "non scaricato:" << brano->id << esito.motivo;
        co_return Esito::fallito;
    }

    const QString finale = nome + u'.' + estensione(esito.tipoContenuto, brano->formato);
    // On POSIX systems rename() replaces an older copy in one step, where QFile::rename() refuses
    // an existing target; it also leaves the reason in errno.
    if (std::rename(QFile::encodeName(parte).constData(), QFile::encodeName(_nellaCartella(finale)).constData()) != 0) {
        // Kept now, since removing the file may change errno.
        const int errore = errno;
        QFile::remove(parte);
        _fermaPerDisco(errore);
        co_return Esito::disco;
    }
    _indice.insert(brano->id, voce(finale, esito.byte));
    if (!_salvaIndice()) {
        // The copy is there and known for this run; the next save lists it.
        _fermaPerDisco(errno);
        co_return Esito::disco;
    }
    co_return Esito::fatto;
}

bool Archivio::_salvaIndice()
{
    if (!_cartella)
        return false;
    // Cleared so that a caller reading errno after a failure does not see one left by earlier
    // work; 0 leads to the general message about the folder.
    errno = 0;
    return scriviSostituendo(_nellaCartella(QString::fromLatin1(nomeIndice)),
                             QJsonDocument(_indice).toJson(QJsonDocument::Compact));
}

QString Archivio::_nellaCartella(const QString &nome) const
{
    // QDir returns an absolute name unchanged, so only names made here or accepted by
    // nomeDiCopia() should come this far.
    return QDir(_cartella.value_or(QString())).filePath(nome);
}

// Only tells the listener; the pause itself comes from the `disco` result that the callers return
// to the worker.
void Archivio::_fermaPerDisco(int errore)
{
    _avvisa(discoPieno(errore) ? QStringLiteral("Download in pausa: spazio su disco esaurito")
                               : QStringLiteral("Download in pausa: non riesco a scrivere in ") + cartella());
}

void Archivio::_avvisa(const QString &testo)
{
    // The offline window restarts a paused queue at every track: the same
    // reason is told once, until a download gets through.
    if (testo == _ultimoAvviso)
        return;
    _ultimoAvviso = testo;
    emit avviso(testo);
}
