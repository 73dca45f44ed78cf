// Another device's state in a heartbeat answer: a state judged valid is
// shown by a player without harm, and its queue points only at tracks of
// the library.
#include "comune.h"
#include "conferma.h"

#include "player/lettore.h"
#include "player/motore_simulato.h"
#include "telecomando/stato_remoto.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace std::chrono_literals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    applicazione();
    // The library of this target is this one track, built at the first input and kept for the
    // later ones.
    static const BranoRef noto = [] {
        auto b = std::make_shared<Brano>();
        b->id = QStringLiteral("t1");
        b->titolo = QStringLiteral("Onda");
        b->durataSecondi = 200;
        return b;
    }();
    const auto trova = [](const QString &id) { return id == noto->id ? noto : BranoRef(); };
    const QJsonObject risposta = QJsonDocument::fromJson(ingresso(dati, dimensione)).object();
    const QJsonValue uscita = risposta.value(QStringLiteral("outputState"));
    // An answer without an object under outputState is taken as the state itself, so inputs of
    // both shapes reach the checks.
    const QJsonObject stato = uscita.isObject() ? uscita.toObject() : risposta;
    QString perche;
    // A refused state ends the run quietly: the checks below are promised only for states that
    // valido accepts.
    if (!statoRemoto::valido(stato, &perche))
        return 0;
    const BraniNoti noti =
        statoRemoto::braniNoti(stato.value(QStringLiteral("queue")).toArray(),
                               stato.value(QStringLiteral("index")).toInteger(0), trova);
    for (const BranoRef &b : noti.brani)
        CONFERMA(b == noto);
    // With no known tracks da only has to be non-negative; otherwise it must index the list, so
    // for two tracks 0 or 1.
    CONFERMA(noti.da >= 0 && (noti.brani.isEmpty() || noti.da < noti.brani.size()));
    Lettore lettore([] { return std::make_unique<MotoreSimulato>(1000ms); });
    lettore.mostraRemoto(stato, trova);
    CONFERMA(lettore.secondi() >= 0);
    return 0;
}
