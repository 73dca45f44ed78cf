// The upload's notices and summary, and what an online search shows.
#include "aggiunte/testi_aggiunte.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testiAggiunte;

// Checks the functions that turn upload counts, file names and the server's JSON answers into the
// Italian texts shown to the user; no server is involved. Conteggio goes in as songs added,
// already present and refused, then the reason for a refusal. EsitoRicerca comes out with the
// success, the message and whether to reload the library. Texts are compared whole, so a change of
// wording has to be made here too.
TEST(TestiAggiunte, AvvisiDiCaricamento)
{
    EXPECT_EQ(avvisoCaricamento(1, 1, u"Onda è.flac"_s), u"Carico \"Onda è.flac\"…"_s);
    EXPECT_EQ(avvisoCaricamento(2, 3, u"x.mp3"_s), u"Carico 2 di 3…"_s);
    EXPECT_EQ(conAvanzamento(u"Carico 2 di 3…"_s, 42), u"Carico 2 di 3… 42%"_s);
}

// Counts at zero are left out of the sentence, and three zeros have a sentence of their own. The
// reason is shown when there is one and exactly one file was refused: with two, it could not be
// said which file it belongs to.
TEST(TestiAggiunte, RiepilogoPerOgniMiscela)
{
    const QString motivo = u"Il file non è un audio valido"_s;
    const struct
    {
        Conteggio conteggio;
        QString atteso;
    } casi[] = {
        {{0, 0, 0, {}}, u"Nessun brano aggiunto."_s},
        {{1, 0, 0, {}}, u"1 brano aggiunto."_s},
        {{4, 0, 0, {}}, u"4 brani aggiunti."_s},
        {{0, 1, 0, {}}, u"1 già presenti."_s},
        {{0, 0, 1, {}}, u"1 non validi."_s},
        {{0, 0, 1, motivo}, u"1 non validi (Il file non è un audio valido)."_s},
        {{0, 0, 2, motivo}, u"2 non validi."_s},
        {{1, 1, 1, motivo}, u"1 brano aggiunto, 1 già presenti, 1 non validi (Il file non è un audio valido)."_s},
        {{2, 3, 0, {}}, u"2 brani aggiunti, 3 già presenti."_s},
        {{1, 0, 2, motivo}, u"1 brano aggiunto, 2 non validi."_s},
        {{0, 2, 1, {}}, u"2 già presenti, 1 non validi."_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(riepilogo(c.conteggio), c.atteso);
}

// Length is counted after trimming and in characters, so "  a " counts as one and is too short.
TEST(TestiAggiunte, RicercaOnline)
{
    EXPECT_FALSE(interrogazioneValida(u"  a "_s));
    EXPECT_FALSE(interrogazioneValida(u"😀"_s)) << "one character, two UTF-16 units";
    EXPECT_TRUE(interrogazioneValida(u" ab"_s));
    EXPECT_EQ(testoAttesa(u"  luna elsa "_s), u"Cerco «luna elsa»… può volerci qualche minuto."_s);

    // Success needs a JSON true: the string "true" is a failure. A message that is not text, such
    // as 7, gives way to the default. "saltato" keeps the success but turns the reload off, since
    // nothing was added.
    const struct
    {
        const char *risposta;
        bool successo;
        QString messaggio;
        bool ricarica;
    } casi[] = {
        {R"({"ok":true})", true, u"Aggiunta alla libreria."_s, true},
        {R"({"ok":true,"messaggio":"Aggiunto «Luna»."})", true, u"Aggiunto «Luna»."_s, true},
        {R"({"ok":true,"saltato":true})", true, u"Aggiunta alla libreria."_s, false},
        {R"({"ok":true,"saltato":true,"messaggio":"È già lì."})", true, u"È già lì."_s, false},
        {R"({"ok":false})", false, u"Non sono riuscito a trovarla."_s, false},
        {R"({"ok":"true","messaggio":7})", false, u"Non sono riuscito a trovarla."_s, false},
        {R"({})", false, u"Non sono riuscito a trovarla."_s, false},
    };
    for (const auto &c : casi) {
        const EsitoRicerca e = esitoRicerca(QJsonDocument::fromJson(c.risposta).object());
        EXPECT_EQ(e.successo, c.successo) << c.risposta;
        EXPECT_EQ(e.messaggio, c.messaggio) << c.risposta;
        EXPECT_EQ(e.ricarica, c.ricarica) << c.risposta;
    }
    EXPECT_EQ(esitoSenzaRisposta().messaggio, u"Ricerca non riuscita: riprova fra poco."_s);
}
