#pragma once

#include <QSGRendererInterface>
#include <QString>

#include <optional>

// "ONDALIA_IMPELLER" picks how the window is drawn: 1 the graphics card
// (OpenGL), 2 the processor.
enum class OpzioneRenderer { Accelerato = 1, Software = 2 };

// `valore` is the variable, or nothing when it is not set.
OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore);
OpzioneRenderer opzioneRendererDallAmbiente();
QSGRendererInterface::GraphicsApi apiGrafica(OpzioneRenderer opzione);
