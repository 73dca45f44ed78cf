/*
 * Times a window's frames from its signals and appends a line of figures to a text file. A frame
 * goes from its start through polishing, synchronising and drawing to fineDisegno, which stores
 * its times and resets the marks for the next. The signal handlers run on whichever thread emits,
 * so _blocco guards the state they share. avviaMisura must write the header before it creates the
 * object that appends lines.
 */
#include "perf/misura.h"

#include <QFile>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>

Q_LOGGING_CATEGORY(logMisura, "ondalia.perf")

using namespace Qt::StringLiterals;

namespace {

double ms(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}

// The file is opened and closed for each line, so nothing stays buffered between periods.
bool scrivi(const QString &percorso, const QString &riga, QIODevice::OpenMode modo)
{
    QFile file(percorso);
    if (!file.open(modo | QIODevice::WriteOnly))
        return false;
    return file.write((riga + u'\n').toUtf8()) >= 0;
}

} // namespace

MisuraFotogrammi::MisuraFotogrammi(QQuickWindow &finestra, QString file, std::chrono::milliseconds periodo)
    : QObject(&finestra)
    , _file(std::move(file))
    , _periodo(periodo)
{
    _orologio.start();
    finestra.installEventFilter(this);
    // With the default connection, signals from the render thread would be queued and the clock
    // read too late.
    const auto diretta = Qt::DirectConnection;
    connect(&finestra, &QQuickWindow::afterAnimating, this, [this] {
        std::lock_guard b(_blocco);
        // Without an update request since the last polish the start is -1, and the time counts as
        // 0.
        _polish = _inizioPolish >= 0 ? adesso() - _inizioPolish : 0;
        _inizioPolish = -1;
    }, diretta);
    connect(&finestra, &QQuickWindow::beforeFrameBegin, this, [this] { inizioFotogramma(); }, diretta);
    connect(&finestra, &QQuickWindow::beforeSynchronizing, this, [this] {
        inizioFotogramma();
        std::lock_guard b(_blocco);
        // The GUI thread may polish the next frame while this one renders.
        _polishFotogramma = _polish;
        // Cleared so that a frame synchronised without a new polish does not count this one again.
        _polish = 0;
        _inizioSync = adesso();
    }, diretta);
    connect(&finestra, &QQuickWindow::afterSynchronizing, this, [this] {
        std::lock_guard b(_blocco);
        _sync = adesso() - _inizioSync;
    }, diretta);
    connect(&finestra, &QQuickWindow::beforeRendering, this, [this] {
        std::lock_guard b(_blocco);
        _inizioDisegno = adesso();
    }, diretta);
    // The software renderer ends its frame at afterRendering; the others
    // end it at afterFrameEnd, once the commands have run (the OpenGL
    // backend runs them all at the end of the frame).
    connect(&finestra, &QQuickWindow::afterRendering, this, [this, &finestra] {
        if (!QSGRendererInterface::isApiRhiBased(finestra.rendererInterface()->graphicsApi()))
            fineDisegno();
    }, diretta);
    connect(&finestra, &QQuickWindow::afterFrameEnd, this, [this] { fineDisegno(); }, diretta);
}

bool MisuraFotogrammi::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (evento->type() == QEvent::UpdateRequest) {
        std::lock_guard b(_blocco);
        _inizioPolish = adesso();
    }
    // The base class returns false, so the window still receives the event.
    return QObject::eventFilter(oggetto, evento);
}

void MisuraFotogrammi::inizioFotogramma()
{
    std::lock_guard b(_blocco);
    if (_inizio >= 0)
        return; // beforeSynchronizing after beforeFrameBegin
    _inizio = adesso();
    // The first frame has no predecessor, hence no gap.
    if (_inizioPrecedente >= 0)
        _statistiche.aggiungiGap(ms(_inizio - _inizioPrecedente));
    _inizioPrecedente = _inizio;
}

void MisuraFotogrammi::fineDisegno()
{
    std::lock_guard b(_blocco);
    if (_inizioDisegno >= 0) { // else the frame drew nothing
        _statistiche.aggiungi(ms(_polishFotogramma + _sync), ms(adesso() - _inizioDisegno));
        // scriviSeServe locks _blocco itself, so a direct call from here would lock it twice.
        // Queuing also moves the file work to this object's thread.
        QMetaObject::invokeMethod(this, &MisuraFotogrammi::scriviSeServe, Qt::QueuedConnection);
    }
    _polishFotogramma = 0;
    _sync = 0;
    // Back to -1, so that the next start signal opens a new frame.
    _inizio = -1;
    _inizioDisegno = -1;
}

void MisuraFotogrammi::scriviSeServe()
{
    QString riga;
    {
        // The lock covers only taking and clearing the figures; the file is written after its
        // release, so a slow disk does not hold up the render thread.
        std::lock_guard b(_blocco);
        const qint64 ora = adesso();
        // With a 2000 ms period, a frame ending 1500 ms after the last line writes nothing and its
        // figures wait. No timer runs, so they go out only once a later frame ends.
        if (ms(ora - _ultimaRiga) < static_cast<double>(_periodo.count()) || _statistiche.vuote())
            return;
        riga = _statistiche.riga(QTime::currentTime(), perf::ramMbDelProcesso());
        _statistiche.svuota();
        _ultimaRiga = ora;
    }
    if (!scrivi(_file, riga, QIODevice::Append))
        qCWarning(logMisura).noquote() << "non riesco a scrivere" << _file;
}

void avviaMisura(QQuickWindow &finestra, const QProcessEnvironment &ambiente)
{
    const QString file = ambiente.value(u"ONDALIA_PERF"_s);
    if (file.isEmpty())
        return;
    if (!scrivi(file, perf::intestazione(), QIODevice::Truncate)) {
        qCWarning(logMisura).noquote() << "non riesco a scrivere" << file;
        return;
    }
    // The window becomes the parent and deletes this object with itself.
    new MisuraFotogrammi(finestra, file, perf::periodo(ambiente.value(u"ONDALIA_PERF_MS"_s)));
}
