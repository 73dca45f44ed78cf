// The lyrics service's answers (one track, or a search) and the lyrics
// cache's files: lyrics taken have timed lines in order or a plain text;
// a cache entry we write reads back identically (what we read may not: a
// lone surrogate is written as "?").
#include "comune.h"
#include "conferma.h"

#include "api/json_risposta.h"
#include "sample/errore_decodifica.h"
#include "testi/cache_testi.h"
#include "testi/risposte_testi.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

void verifica(const RispostaTesti &risposta)
{
    const std::optional<Testo> testo = risposteTesti::testoDa(risposta);
    if (!testo)
        return;
    CONFERMA(!testo->righe.isEmpty() || (testo->plain && !testo->plain->trimmed().isEmpty()));
    for (qsizetype i = 0; i < testo->righe.size(); ++i) {
        CONFERMA(std::isfinite(testo->righe[i].tempo) && testo->righe[i].tempo >= 0);
        CONFERMA(i == 0 || testo->righe[i - 1].tempo <= testo->righe[i].tempo);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    const QByteArray corpo = ingresso(dati, dimensione);
    try {
        const QJsonValue v = jsonRigoroso(corpo);
        if (const std::optional<RispostaTesti> r = risposteTesti::usabile(v))
            verifica(*r);
        if (v.isArray())
            for (int durata : {0, 180})
                verifica(risposteTesti::sceltaDallaRicerca(v.toArray(), durata));
    } catch (const ErroreDecodifica &) {
    }
    if (const std::optional<cacheTesti::Voce> voce = cacheTesti::decodifica(corpo)) {
        verifica(voce->risposta);
        const QByteArray scritta = cacheTesti::codifica(*voce);
        const std::optional<cacheTesti::Voce> riletta = cacheTesti::decodifica(scritta);
        CONFERMA(riletta);
        CONFERMA(riletta->quando == voce->quando && cacheTesti::codifica(*riletta) == scritta);
        CONFERMA(riletta->risposta.synced.has_value() == voce->risposta.synced.has_value());
        CONFERMA(riletta->risposta.plain.has_value() == voce->risposta.plain.has_value());
    }
    return 0;
}
