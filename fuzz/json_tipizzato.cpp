// Typed JSON (the settings document's form): what we write reads back as
// the same value, integers and reals kept apart.
#include "comune.h"
#include "conferma.h"

#include "json/json_tipizzato.h"
#include "sample/errore_decodifica.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    QVariant valore;
    try {
        valore = jsonTipizzato::analizza(ingresso(dati, dimensione));
    } catch (const ErroreDecodifica &) {
        return 0;
    }
    const QByteArray scritto = jsonTipizzato::testo(valore);
    QVariant riletto;
    try {
        riletto = jsonTipizzato::analizza(scritto);
    } catch (const ErroreDecodifica &e) {
        std::fprintf(stderr, "%s in %s\n", e.what(), scritto.left(200).constData());
        CONFERMA(!"un testo scritto da noi si rilegge");
    }
    CONFERMA(jsonTipizzato::uguali(riletto, valore));
    CONFERMA(jsonTipizzato::testo(riletto) == scritto);
    const std::optional<QVariant> normale = jsonTipizzato::normalizza(valore);
    CONFERMA(normale && jsonTipizzato::uguali(*normale, valore));
    return 0;
}
