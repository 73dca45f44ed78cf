#pragma once

#include <QSGRendererInterface>
#include <QString>

#include <optional>

// "ONDALIA_IMPELLER" picks how the window is drawn: 1 insists on the
// graphics card (OpenGL); 2, the usual case, uses the graphics card when
// there is one and draws on the processor when OpenGL itself would only be a
// processor-side rasteriser (Qt Quick's own software renderer is several
// times faster than Mesa's llvmpipe at our pages).
enum class OpzioneRenderer { Accelerato = 1, Predefinito = 2 };

// `valore` is the variable, or nothing when it is not set.
OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore);
OpzioneRenderer opzioneRendererDallAmbiente();

// Whether an OpenGL renderer name is a rasteriser running on the processor.
bool rasterizzatoreSoftware(const QString &rendererOpenGl);
// Whether this machine has a graphics device under `dispositivi` (the
// system's /dev): a DRM node or NVIDIA's own. Without one OpenGL can only be
// a processor-side rasteriser, and asking it would load that (about 60 MB).
bool schedaGraficaPresente(const QString &dispositivi = QStringLiteral("/dev"));
// The OpenGL renderer name on this display; nothing when no context can be
// made. Needs the QGuiApplication.
std::optional<QString> rendererOpenGl();

// None: leave Qt's own choice. `rendererGl`: what `rendererOpenGl` says.
std::optional<QSGRendererInterface::GraphicsApi> apiGrafica(OpzioneRenderer opzione,
                                                            const std::optional<QString> &rendererGl = std::nullopt);
// For the window about to be made: the option with Qt's own variables (a
// backend the user names wins) and, for the usual case, this display's
// OpenGL (no graphics device or no OpenGL at all: the processor). Call after the QGuiApplication exists, before any window.
std::optional<QSGRendererInterface::GraphicsApi> apiGraficaPerQuestoSchermo(OpzioneRenderer opzione);
