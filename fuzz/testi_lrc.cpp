// LRC text: times finite, not negative, in order; the line being sung is
// one of the lines.
#include "comune.h"
#include "conferma.h"

#include "testi/lrc.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QString lrc = QString::fromUtf8(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const QList<RigaTesto> righe = leggiLrc(lrc);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        CONFERMA(std::isfinite(righe[i].tempo));
        CONFERMA(righe[i].tempo >= 0);
        CONFERMA(i == 0 || righe[i - 1].tempo <= righe[i].tempo);
        CONFERMA(righe[i].testo == righe[i].testo.trimmed());
    }
    for (double secondi : {-1.0, 0.0, 1.5, 60.0, 1e9}) {
        const int r = rigaCorrente(righe, secondi);
        CONFERMA(r >= -1 && r < righe.size());
    }
    return 0;
}
