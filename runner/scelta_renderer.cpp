#include "scelta_renderer.h"

OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore)
{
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

std::optional<QSGRendererInterface::GraphicsApi> apiGrafica(OpzioneRenderer opzione)
{
    if (opzione == OpzioneRenderer::Accelerato)
        return QSGRendererInterface::OpenGL;
    return std::nullopt;
}
