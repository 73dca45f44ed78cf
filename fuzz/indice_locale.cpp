// "locali.json": what we write reads back identically, also with the
// loudness measured for an entry, and its tracks never have an empty id.
#include "comune.h"
#include "conferma.h"

#include "locali/indice_locale.h"
#include "sample/errore_decodifica.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    IndiceLocale indice;
    try {
        indice = indiceLocale::leggi(ingresso(dati, dimensione));
    } catch (const ErroreDecodifica &) {
        return 0;
    }
    const QByteArray scritto = indiceLocale::testo(indice);
    IndiceLocale riletto;
    try {
        riletto = indiceLocale::leggi(scritto);
    } catch (const ErroreDecodifica &e) {
        std::fprintf(stderr, "%s\n", e.what());
        CONFERMA(!"un indice scritto da noi si rilegge");
    }
    CONFERMA(riletto == indice);
    CONFERMA(indiceLocale::testo(riletto) == scritto);
    IndiceLocale misurato = indice;
    for (VoceIndice &v : misurato) {
        v.mappa = indiceLocale::conLoudness(v.mappa, v.firma, -14.25, std::nullopt);
        v.misura = v.firma;
    }
    try {
        CONFERMA(indiceLocale::leggi(indiceLocale::testo(misurato)) == misurato);
    } catch (const ErroreDecodifica &e) {
        std::fprintf(stderr, "%s\n", e.what());
        CONFERMA(!"un indice con le misure si rilegge");
    }
    try {
        for (const BranoRef &b : indiceLocale::brani(indice)) {
            CONFERMA(!b->id.isEmpty());
            CONFERMA(b->durataSecondi >= 0);
        }
    } catch (const ErroreDecodifica &) {
    }
    return 0;
}
