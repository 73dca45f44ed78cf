/*
 * Assembles one device for the presence tests and lets them wait for what it sees of the others.
 * The constructor loads the library, connects the player and builds the presence on top, but
 * leaves starting it to the test. The waiting methods then poll the server through that presence.
 */
#include "apparecchio.h"

#include "attese.h"
#include "libreria_di_prova.h"

using namespace Qt::StringLiterals;

namespace prova {

QString musicaDiPresenza()
{
    static QTemporaryDir cartella;
    // Static, so the tones are made at the first call and shared by later ones; the folder comes
    // first because its path is used here.
    static const bool fatta = creaToni(cartella.path(),
                                       {{u"Uno"_s, 30, 440, -12}, {u"Due"_s, 30, 550, -12}, {u"Tre"_s, 30, 660, -12},
                                        {u"Quattro"_s, 30, 330, -12}, {u"Cinque"_s, 30, 392, -12}},
                                       u"Presenza"_s);
    if (!fatta)
        qFatal("ffmpeg non ha creato i toni");
    return cartella.path();
}

TempiLettore Apparecchio::tempiLettoreBrevi()
{
    TempiLettore t;
    t.attesaRiposo = std::chrono::milliseconds(50);
    return t;
}

TempiTelecomando Apparecchio::tempiBrevi()
{
    TempiTelecomando t;
    t.ritardoSpinta = std::chrono::milliseconds(20);
    t.limiteCiclo = std::chrono::milliseconds(10000);
    t.attesaConferma = std::chrono::milliseconds(2000);
    return t;
}

Apparecchio::Apparecchio(std::shared_ptr<const Api> api_, TempiTelecomando tempi, TempiLettore tempiLettore)
    : api(std::move(api_))
    , archivio(cartella.filePath(u"impostazioni.json"_s), {})
    , libreria(aspetta(api->brani()))
    , lettore(
          [this] {
              // The player owns the engine and motore only observes it. motore is declared before
              // lettore, so its null default cannot overwrite the pointer stored here.
              auto m = std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}});
              motore = m.get();
              return m;
          },
          tempiLettore)
{
    // Tests pick tracks by position, so the order must not depend on the server's answer.
    std::sort(libreria.begin(), libreria.end(), [](const BranoRef &a, const BranoRef &b) { return a->traccia < b->traccia; });
    aspetta(lettore.collega(api));
    // The callbacks capture this and read inLinea at each call, so a test can flip it midway.
    // telecomando is declared last and thus destroyed first, while all they use still exists.
    telecomando = std::make_unique<Telecomando>(
        ServiziTelecomando{archivio, lettore, [this](const QString &id) { return trova(id); }, [this] { return inLinea; },
                           [this](const QString &t) { avvisi << t; }, [this] { return lettore.mescolaProssimi(); }, false},
        tempi);
}

BranoRef Apparecchio::trova(const QString &id) const
{
    for (const BranoRef &b : libreria)
        if (b->id == id)
            return b;
    return nullptr;
}

bool Apparecchio::elencoDiventa(const std::function<bool(const QList<Dispositivo> &)> &condizione)
{
    return aspettaFinche(
        [&] {
            // Each round fetches the list anew before testing it; false means 5 seconds passed
            // without a match.
            aspetta(telecomando->aggiornaDispositivi());
            return condizione(telecomando->dispositivi());
        },
        std::chrono::seconds(5));
}

bool Apparecchio::vede(const Apparecchio &altro, bool inLinea)
{
    // Needs the other device's telecomando alive; once that is reset, use the overload with a
    // saved id.
    return vede(altro.telecomando->idDispositivo(), inLinea);
}

bool Apparecchio::vede(const QString &id, bool inLinea)
{
    return elencoDiventa([&](const QList<Dispositivo> &elenco) {
        for (const Dispositivo &d : elenco)
            if (d.id == id)
                return d.connesso == inLinea;
        // A device absent from the list counts as offline: waiting for false succeeds, waiting for
        // true goes on.
        return !inLinea;
    });
}

} // namespace prova
