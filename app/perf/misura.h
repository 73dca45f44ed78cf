#pragma once

#include "perf/statistiche_fotogrammi.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <mutex>

class QQuickWindow;

// Frame timing: a line of figures appended to `file` for every period in
// which the window drew something.
//
// Qt 6.4 reports no per-frame timings, so they are taken from the window's
// signals (some arrive on the render thread):
// - build: polishing (the update request reaching the window until
//   afterAnimating, on the GUI thread) plus synchronising the scene graph
//   (beforeSynchronizing to afterSynchronizing, the GUI thread waits);
// - raster: beforeRendering to afterFrameEnd: recording the frame, running
//   its commands and presenting it (under Xvfb the drawing itself happens
//   there; on a display that throttles to its refresh the swap may also
//   wait for it). The software renderer draws between beforeRendering and
//   afterRendering;
// - frame start (for skipped frames): beforeFrameBegin, or
//   beforeSynchronizing where the render loop does not emit it (software).
class MisuraFotogrammi : public QObject
{
public:
    MisuraFotogrammi(QQuickWindow &finestra, QString file, std::chrono::milliseconds periodo);

    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    qint64 adesso() const { return _orologio.nsecsElapsed(); }
    void inizioFotogramma();
    void fineDisegno();
    void scriviSeServe();

    QString _file;
    std::chrono::milliseconds _periodo;
    QElapsedTimer _orologio;

    std::mutex _blocco; // the render thread writes what follows
    qint64 _inizioPolish = -1;
    qint64 _polish = 0;
    qint64 _polishFotogramma = 0; // taken at sync, while the GUI thread waits
    qint64 _inizio = -1;         // this frame's start, -1 until it starts
    qint64 _inizioPrecedente = -1;
    qint64 _inizioSync = 0;
    qint64 _sync = 0;
    qint64 _inizioDisegno = -1;
    qint64 _ultimaRiga = 0;
    perf::StatisticheFotogrammi _statistiche;
};

// Starts frame timing on `finestra` when "ONDALIA_PERF" names a file: the
// header is written over it. Does nothing otherwise.
void avviaMisura(QQuickWindow &finestra, const QProcessEnvironment &ambiente);
