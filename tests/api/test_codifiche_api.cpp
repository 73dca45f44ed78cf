// The pure pieces of the client: addresses, encodings, sign-in texts.
#include "api/api.h"
#include "api/sso.h"

#include <QJsonValue>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Api, IndirizzoDelFlusso)
{
    const Api api(u"t"_s, u"http://server.example"_s);
    // The slash inside the id becomes %2F, otherwise it would split the id into two path segments.
    // Quality comes before download in the query, and with neither of them there is no question
    // mark.
    EXPECT_EQ(api.flusso(u"ab/c"_s, 320, true), u"http://server.example/api/library/stream/ab%2Fc?qualita=320&scarica=1");
    EXPECT_EQ(api.flusso(u"x1"_s), u"http://server.example/api/library/stream/x1");
    EXPECT_EQ(api.flusso(u"x1"_s, std::nullopt, true), u"http://server.example/api/library/stream/x1?scarica=1");
    EXPECT_EQ(api.flusso(u"x1"_s, 128), u"http://server.example/api/library/stream/x1?qualita=128");
    EXPECT_EQ(api.intestazioni(), (QMap<QString, QString>{{u"Authorization"_s, u"Bearer t"_s}}));
}

TEST(Api, Codifiche)
{
    EXPECT_EQ(Api::codificaSegmento(u"a b/c?d#è"_s), "a%20b%2Fc%3Fd%23%C3%A8");
    // These marks pass unchanged in a path segment, while the stricter file name encoding below
    // turns most of them into percent codes and leaves "-", "_" and "." alone.
    EXPECT_EQ(Api::codificaSegmento(u"Az09-_.!~*'()"_s), "Az09-_.!~*'()");
    EXPECT_EQ(Api::codificaNomeFile(u"Un brano è.mp3"_s), "Un%20brano%20%C3%A8.mp3");
    EXPECT_EQ(Api::codificaNomeFile(u"a-b_c.FLAC"_s), "a-b_c.FLAC");
    EXPECT_EQ(Api::codificaNomeFile(u"(1)~'*!"_s), "%281%29%7E%27%2A%21");
}

// The status is looked at first. 400, 401, 429 and the 5xx cases have fixed texts that ignore the
// detail, so a 503 saying "sospeso" is still a server problem. For 403 the detail is searched for
// a word, whatever its case.
TEST(Sso, MessaggioAccesso)
{
    const struct
    {
        int stato;
        QJsonValue dettaglio;
        QString atteso;
    } casi[] = {
        {400, u"qualsiasi"_s, u"Scrivi nome utente (o email) e password."_s},
        {401, {}, u"Nome utente o password non corretti."_s},
        {403, u"Account BLOCCATO"_s, u"Questo account è bloccato: chiedi all'amministratore di Orbila."_s},
        {403, u"utente Sospeso dal 2024"_s, u"Questo account è sospeso: chiedi all'amministratore di Orbila."_s},
        {403, {}, u"Questo account non può entrare: chiedi all'amministratore di Orbila."_s},
        {403, 12, u"Questo account non può entrare: chiedi all'amministratore di Orbila."_s},
        {429, {}, u"Troppi tentativi sbagliati: aspetta qualche minuto e riprova."_s},
        {500, u"x"_s, u"Il server di Orbila ha un problema (500): riprova fra poco."_s},
        {503, u"sospeso"_s, u"Il server di Orbila ha un problema (503): riprova fra poco."_s},
        {418, u"  Sono una teiera... "_s, u"Accesso non riuscito: Sono una teiera."_s},
        {418, u"Fermo. . ."_s, u"Accesso non riuscito: Fermo."_s},
        {418, {}, u"Accesso non riuscito (418)."_s},
        {418, u"   "_s, u"Accesso non riuscito (418)."_s},
        {422, true, u"Accesso non riuscito (422)."_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(messaggioAccesso(c.stato, c.dettaglio), c.atteso) << c.stato;
}

// The name is judged without its outer spaces, the password as typed: a single space is a valid
// password, so "   " with " " asks just for the name.
TEST(Sso, ControllaCredenziali)
{
    const struct
    {
        QString utente, password;
        std::optional<QString> atteso;
    } casi[] = {
        {u""_s, u""_s, u"Scrivi nome utente (o email) e password."_s},
        {u"   "_s, u" "_s, u"Scrivi il nome utente o l'email."_s},
        {u"mia"_s, u""_s, u"Scrivi la password."_s},
        {u"mia"_s, u" "_s, std::nullopt},
        {u" mia "_s, u"x"_s, std::nullopt},
    };
    for (const auto &c : casi)
        EXPECT_EQ(controllaCredenziali(c.utente, c.password), c.atteso) << c.utente.toStdString();
}

} // namespace
