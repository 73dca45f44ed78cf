/*
 * Checks how the guard tells a track that was really listened to from one that ended without
 * playing. A scene feeds it positions, errors and user commands with explicit clock times in
 * milliseconds, so nothing here waits. A change of item, or the engine going idle, closes the
 * watch on the previous item and returns the verdict on it. Failures in a row add up to a burst,
 * and the guard remembers where that run began so that playback can go back there.
 */
#include "player/guardia_salti.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Plays `ms` of the watched item in steps of 250 ms, starting at time `t`.
std::int64_t suona(GuardiaSalti &g, std::int64_t t, std::int64_t ms)
{
    // Position and clock advance together, as in real playing; the end is included, so 1000 ms
    // sends 0, 250, 500, 750 and 1000.
    for (std::int64_t p = 0; p <= ms; p += 250)
        g.posizione(p, t + p);
    return t + ms;
}

// The verdict on an item of `durataMs` left for the next after `ms` of playing.
EsitoGuardia lasciatoDopo(GuardiaSalti &g, std::int64_t durataMs, std::int64_t ms)
{
    // The first change only puts the item under watch; the second one judges it.
    g.cambio(u"a"_s, 0, 0, durataMs, false);
    const auto t = suona(g, 0, ms);
    return g.cambio(u"b"_s, 1, t, durataMs, false);
}

TEST(GuardiaSalti, Verdetti)
{
    struct Caso
    {
        const char *nome;
        std::function<EsitoGuardia(GuardiaSalti &)> scena;
        EsitoGuardia atteso;
    };
    // The playing time needed is 40 % of the duration, at most 2 s: a 3 s track needs 1200 ms, so
    // 1250 passes and 1000 fails. A duration of 0 means unknown and takes the full 2 s.
    const Caso casi[] = {
        {"nothing watched yet", [](GuardiaSalti &g) { return g.cambio(u"a"_s, 0, 0, 180000, false); }, EsitoGuardia::bene},
        {"played 2 s of a long track", [](GuardiaSalti &g) { return lasciatoDopo(g, 180000, 2000); }, EsitoGuardia::bene},
        {"played 1.5 s of a long track", [](GuardiaSalti &g) { return lasciatoDopo(g, 180000, 1500); }, EsitoGuardia::fallito},
        {"3 s track: 40 % is enough", [](GuardiaSalti &g) { return lasciatoDopo(g, 3000, 1250); }, EsitoGuardia::bene},
        {"3 s track: 1 s is not", [](GuardiaSalti &g) { return lasciatoDopo(g, 3000, 1000); }, EsitoGuardia::fallito},
        {"unknown duration needs 2 s", [](GuardiaSalti &g) { return lasciatoDopo(g, 0, 1750); }, EsitoGuardia::fallito},
        {"a seek ahead does not count as playing", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.posizione(0, 0);
             // The position moves 60 s while the clock moves 100 ms, so the step is a jump and
             // adds no playing time.
             g.posizione(60000, 100);
             return g.cambio(u"b"_s, 1, 200, 180000, false);
         }, EsitoGuardia::fallito},
        {"an error within 3 s condemns a played item", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             const auto t = suona(g, 0, 5000);
             g.errore(t);
             // The limit is inclusive: the error came exactly 3000 ms before the change, and it
             // outweighs 5 s of playing.
             return g.cambio(u"b"_s, 1, t + 3000, 180000, false);
         }, EsitoGuardia::fallito},
        {"an older error does not", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.errore(0);
             const auto t = suona(g, 0, 5000);
             return g.cambio(u"b"_s, 1, t, 180000, false);
         }, EsitoGuardia::bene},
        {"a user skip covers the change", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.comandoUtente(100);
             return g.cambio(u"b"_s, 1, 200, 180000, false);
         }, EsitoGuardia::bene},
        {"one command covers one change only", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.comandoUtente(100);
             g.cambio(u"b"_s, 1, 200, 180000, false);
             // The change at 200 used up the command, so this one is judged on its own. It is the
             // first failure, hence not yet a burst.
             return g.cambio(u"c"_s, 2, 300, 180000, false);
         }, EsitoGuardia::fallito},
        {"a command older than 10 s covers nothing", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.comandoUtente(0);
             // One millisecond past the 10 s that a command stays valid.
             return g.cambio(u"b"_s, 1, 10001, 180000, false);
         }, EsitoGuardia::fallito},
        {"two failures in a row are a burst", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.cambio(u"b"_s, 1, 100, 180000, false);
             return g.cambio(u"c"_s, 2, 200, 180000, false);
         }, EsitoGuardia::raffica},
        {"a played track clears the run", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.cambio(u"b"_s, 1, 100, 180000, false);
             // The second item starts at 100 and plays 2500 ms, enough to end the run that the
             // first had opened.
             const auto t = suona(g, 100, 2500);
             return g.cambio(u"c"_s, 2, t, 180000, false);
         }, EsitoGuardia::bene},
        {"the queue was reopened", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             // The last argument tells the guard that the queue was opened again, which excuses
             // the change even though nothing played.
             return g.cambio(u"b"_s, 0, 100, 180000, true);
         }, EsitoGuardia::bene},
        {"the same item moved by an edit", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             // Items are recognised by address and not by index: the same address moving from 0 to
             // 3 is no change of track.
             return g.cambio(u"a"_s, 3, 100, 180000, false);
         }, EsitoGuardia::bene},
        {"the recovery's own reopening", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             g.ripresa();
             return g.cambio(u"b"_s, 1, 100, 180000, false);
         }, EsitoGuardia::bene},
        {"idle after nothing played", [](GuardiaSalti &g) {
             g.cambio(u"a"_s, 0, 0, 180000, false);
             return g.finito(500);
         }, EsitoGuardia::fallito},
        {"idle with nothing watched", [](GuardiaSalti &g) { return g.finito(500); }, EsitoGuardia::bene},
    };
    for (const Caso &c : casi) {
        // A new guard per case, or the failures of one scene would count towards the burst of the
        // next.
        GuardiaSalti g;
        EXPECT_EQ(c.scena(g), c.atteso) << c.nome;
    }
}

TEST(GuardiaSalti, PrimoFallitoEAzzeramento)
{
    GuardiaSalti g;
    g.cambio(u"a"_s, 4, 0, 180000, false);
    g.cambio(u"b"_s, 5, 100, 180000, false);
    EXPECT_EQ(g.primoFallito(), 4);
    EXPECT_EQ(g.indirizzoPrimoFallito(), u"a"_s);
    g.cambio(u"c"_s, 6, 200, 180000, false);
    EXPECT_EQ(g.primoFallito(), 4) << "the run keeps its first item";
    EXPECT_EQ(g.fallimenti(), 2);
    // A command clears the run at once, without waiting for the next change.
    g.comandoUtente(300);
    EXPECT_EQ(g.fallimenti(), 0);
    EXPECT_FALSE(g.primoFallito());
    g.azzera();
    // The reset also drops the watched item, not just the count of failures.
    EXPECT_FALSE(g.indirizzo());
    EXPECT_FALSE(g.suonato());
}

} // namespace
