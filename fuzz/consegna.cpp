// The single-instance hand-over line: what a second start sends reads back
// as the same arguments.
#include "comune.h"
#include "conferma.h"

#include "consegna.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray riga = ingresso(dati, dimensione);
    const std::optional<QStringList> argomenti = consegna::decodifica(riga);
    if (!argomenti)
        return 0;
    QByteArray scritto = consegna::codifica(*argomenti);
    CONFERMA(scritto.endsWith('\n'));
    scritto.chop(1);
    CONFERMA(!scritto.contains('\n'));
    CONFERMA(consegna::decodifica(scritto) == argomenti);
    return 0;
}
