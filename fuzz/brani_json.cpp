// The server's track list, and the same format as our local index holds it.
#include "comune.h"
#include "conferma.h"

#include "sample/brano.h"
#include "sample/errore_decodifica.h"

#include <cmath>

namespace {

void verifica(const QList<BranoRef> &brani, FonteBrani fonte)
{
    for (const BranoRef &b : brani) {
        CONFERMA(!b->id.isEmpty());
        CONFERMA(b->durataSecondi >= 0);
        CONFERMA(!b->lufs || std::isfinite(*b->lufs));
        CONFERMA(!b->piccoDb || std::isfinite(*b->piccoDb));
        CONFERMA(fonte == FonteBrani::indiceLocale || !b->percorso);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray testo = ingresso(dati, dimensione);
    for (FonteBrani fonte : {FonteBrani::server, FonteBrani::indiceLocale}) {
        try {
            verifica(braniJson::elencoDaJson(testo, fonte), fonte);
        } catch (const ErroreDecodifica &) {
        }
        try {
            const Brano b = braniJson::daJson(testo, fonte);
            CONFERMA(!b.id.isEmpty());
        } catch (const ErroreDecodifica &) {
        }
    }
    return 0;
}
