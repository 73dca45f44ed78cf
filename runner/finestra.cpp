#include "finestra.h"

#include "registro_runner.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

using namespace Qt::StringLiterals;

namespace {

const char *nomeRenderer(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    default:
        return "altro";
    }
}

} // namespace

std::unique_ptr<QQuickWindow> creaFinestra()
{
    auto finestra = std::make_unique<QQuickWindow>();
    // Logical pixels: Qt multiplies them by the screen's device pixel ratio,
    // which is scaling by DPI ÷ 96 (at 144 DPI, 1920 × 1080 at 15, 15).
    finestra->setGeometry(10, 10, 1280, 720);
    finestra->setTitle(u"ondalia"_s);
    return finestra;
}

void mostraFinestra(QQuickWindow *finestra)
{
    // Qt draws nothing for a hidden window and draws the first frame while
    // the window is exposed: shown with the content already in it, the window
    // never appears empty.
    QObject::connect(
        finestra, &QQuickWindow::frameSwapped, finestra,
        [finestra] {
        const QRect g = finestra->geometry();
        qCInfo(logRunner).noquote()
            << u"primo fotogramma: %1×%2 a (%3, %4), rapporto pixel %5, renderer %6"_s.arg(g.width())
                   .arg(g.height())
                   .arg(g.x())
                   .arg(g.y())
                   .arg(finestra->devicePixelRatio())
                   .arg(QLatin1StringView(nomeRenderer(finestra->rendererInterface()->graphicsApi())));
        },
        Qt::SingleShotConnection);
    finestra->update();
    finestra->show();
}

void portaInPrimoPiano(QWindow *finestra)
{
    if (finestra->windowStates() & Qt::WindowMinimized)
        finestra->setWindowStates(finestra->windowStates() & ~Qt::WindowMinimized);
    // Not show(): it would also undo a maximised window.
    finestra->setVisible(true);
    finestra->raise();
    finestra->requestActivate();
    qCInfo(logRunner) << "finestra in primo piano";
}
