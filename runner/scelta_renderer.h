#pragma once

#include <QSGRendererInterface>
#include <QString>

#include <optional>

// "ONDALIA_IMPELLER" picks how the window is drawn: 1 insists on the
// graphics card (OpenGL); 2, the usual case, lets Qt choose (the graphics
// card when the platform offers one, else the processor).
enum class OpzioneRenderer { Accelerato = 1, Predefinito = 2 };

// `valore` is the variable, or nothing when it is not set.
OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore);
OpzioneRenderer opzioneRendererDallAmbiente();
// None: leave Qt's own choice.
std::optional<QSGRendererInterface::GraphicsApi> apiGrafica(OpzioneRenderer opzione);
