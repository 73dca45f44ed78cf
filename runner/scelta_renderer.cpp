/*
 * Chooses the graphics API for the window from an environment variable, Qt's own variables and
 * what the machine offers. The parsing, name matching and final choice take their input as
 * parameters, while thin wrappers read the environment and the display.
 * apiGraficaPerQuestoSchermo() joins them and stops at the first answer, leaving the costly OpenGL
 * query for last.
 */
#include "scelta_renderer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore)
{
    // "1" and short values that begin with it, such as "10", insist on the graphics card; "1000",
    // "2", an empty value and an unset variable all give the usual case.
    if (valore && valore->size() <= 3 && valore->startsWith(u'1'))
        return OpzioneRenderer::Accelerato;
    return OpzioneRenderer::Predefinito;
}

OpzioneRenderer opzioneRendererDallAmbiente()
{
    constexpr const char *nome = "ONDALIA_IMPELLER";
    return opzioneRenderer(qEnvironmentVariableIsSet(nome) ? std::optional(qEnvironmentVariable(nome))
                                                           : std::nullopt);
}

// Looks for a known name anywhere in the text, ignoring case, because drivers add details around
// it.
bool rasterizzatoreSoftware(const QString &rendererOpenGl)
{
    // Mesa's llvmpipe, softpipe and swrast; Windows' own GDI and basic
    // display drivers.
    for (const char *nome : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "gdi generic",
                             "microsoft basic render driver"})
        if (rendererOpenGl.contains(QLatin1StringView(nome), Qt::CaseInsensitive))
            return true;
    return false;
}

bool schedaGraficaPresente(const QString &dispositivi)
{
    const QDir dev(dispositivi);
    if (QFileInfo::exists(dev.filePath(QStringLiteral("nvidiactl"))))
        return true;
    // QDir::System is needed because device nodes aren't regular files and would be left out. A
    // missing "dri" folder lists as empty and so counts as no device.
    return !QDir(dev.filePath(QStringLiteral("dri")))
                .entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files)
                .isEmpty();
}

std::optional<QString> rendererOpenGl()
{
    QOpenGLContext contesto;
    if (!contesto.create())
        return std::nullopt;
    QOffscreenSurface superficie;
    // The surface must match the format the context really got, or makeCurrent() may fail.
    superficie.setFormat(contesto.format());
    superficie.create();
    if (!contesto.makeCurrent(&superficie))
        return std::nullopt;
    const auto *nome = reinterpret_cast<const char *>(contesto.functions()->glGetString(GL_RENDERER));
    // Copies the name while the context is still current, as the string belongs to the driver. A
    // null answer becomes no value.
    std::optional<QString> r = nome ? std::optional(QString::fromLatin1(nome)) : std::nullopt;
    contesto.doneCurrent();
    return r;
}

// Without a renderer name the usual case gives no value, so a caller that knows OpenGL is absent
// must choose the software renderer itself.
std::optional<QSGRendererInterface::GraphicsApi> apiGrafica(OpzioneRenderer opzione,
                                                            const std::optional<QString> &rendererGl)
{
    if (opzione == OpzioneRenderer::Accelerato)
        return QSGRendererInterface::OpenGL;
    if (rendererGl && rasterizzatoreSoftware(*rendererGl))
        return QSGRendererInterface::Software;
    return std::nullopt;
}

std::optional<QSGRendererInterface::GraphicsApi> apiGraficaPerQuestoSchermo(OpzioneRenderer opzione)
{
    // Settled first, so insisting on the graphics card skips the Qt variables and the device check
    // alike.
    if (opzione == OpzioneRenderer::Accelerato)
        return apiGrafica(opzione);
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return std::nullopt;
    // Headless platforms draw on the processor already.
    const QString piattaforma = QGuiApplication::platformName();
    if (piattaforma == u"offscreen" || piattaforma == u"minimal")
        return std::nullopt;
    // Without a graphics device or any OpenGL context only the processor can draw.
    if (!schedaGraficaPresente())
        return QSGRendererInterface::Software;
    // Reached only when a device exists, since creating a context loads the OpenGL driver.
    const std::optional<QString> gl = rendererOpenGl();
    return gl ? apiGrafica(opzione, gl) : QSGRendererInterface::Software;
}
