#include "scelta_renderer.h"

OpzioneRenderer opzioneRenderer(const std::optional<QString> &valore)
{
    if (valore && valore->size() <= 3 && valore->startsWith(u'1'))
        return OpzioneRenderer::Accelerato;
    return OpzioneRenderer::Software;
}

OpzioneRenderer opzioneRendererDallAmbiente()
{
    constexpr const char *nome = "ONDALIA_IMPELLER";
    return opzioneRenderer(qEnvironmentVariableIsSet(nome) ? std::optional(qEnvironmentVariable(nome))
                                                           : std::nullopt);
}

QSGRendererInterface::GraphicsApi apiGrafica(OpzioneRenderer opzione)
{
    return opzione == OpzioneRenderer::Accelerato ? QSGRendererInterface::OpenGL
                                                  : QSGRendererInterface::Software;
}
