// Playlist, device and account: the small documents read with Qt's JSON.
#include "sample/account_orbila.h"
#include "sample/dispositivo.h"
#include "sample/errore_decodifica.h"
#include "sample/playlist.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A malformed literal is recorded as a failure but doesn't stop the test: fromJson then returns a
// null document, whose object is empty. The text is streamed so the report shows which literal was
// wrong.
QJsonObject oggetto(const char *json)
{
    QJsonParseError e{};
    const auto doc = QJsonDocument::fromJson(QByteArray(json), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << json;
    return doc.object();
}

TEST(Playlist, Decodifica)
{
    // Scalars in tracks turn into text and keep their place: 12 becomes "12", 1.5 becomes "1.5"
    // and null becomes an empty string, so five elements in give five out.
    const Playlist p = Playlist::daJson(oggetto(R"({"id":"p1","title":"Sera","description":"d","tracks":["a",12,1.5,true,null]})"));
    EXPECT_EQ(p.id, u"p1");
    EXPECT_EQ(p.titolo, u"Sera");
    EXPECT_EQ(p.descrizione, u"d");
    EXPECT_EQ(p.brani, (QStringList{u"a"_s, u"12"_s, u"1.5"_s, u"true"_s, u""_s}));

    // Only the id is required; absent keys leave the other fields empty instead of throwing.
    const Playlist vuota = Playlist::daJson(oggetto(R"({"id":"p2"})"));
    EXPECT_TRUE(vuota.titolo.isEmpty() && vuota.descrizione.isEmpty() && vuota.brani.isEmpty());
}

TEST(Playlist, ErroriDiTipo)
{
    // A missing title or tracks is accepted, but one present with the wrong type throws. The id
    // must be a non-empty string, so a number, null and "" are refused as well.
    for (const char *json : {R"({})", R"({"id":3})", R"({"id":null})", R"({"id":""})", R"({"id":"p","tracks":"a,b"})",
                             R"({"id":"p","tracks":{}})", R"({"id":"p","title":1})"})
        EXPECT_THROW(Playlist::daJson(oggetto(json)), ErroreDecodifica) << json;
}

TEST(Dispositivo, Decodifica)
{
    // Unlike a playlist, a device may carry a numeric id: 42 is read as the text "42".
    const Dispositivo d = Dispositivo::daJson(oggetto(
        R"({"id":42,"name":"Salotto","platform":"linux","online":true,"isOutput":true,"state":{"playing":true,"index":2}})"));
    EXPECT_EQ(d.id, u"42");
    EXPECT_EQ(d.nome, u"Salotto");
    EXPECT_EQ(d.piattaforma, u"linux");
    EXPECT_TRUE(d.connesso);
    EXPECT_TRUE(d.uscita);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(d.statoRemoto);
    EXPECT_EQ(d.statoRemoto->value(u"index"_s).toInt(), 2);

    // The flags count only as real JSON booleans, so the string "true" and the number 1 both read
    // as false. A state that is an array is dropped, and a missing name gets the default.
    const Dispositivo minimo = Dispositivo::daJson(oggetto(R"({"id":"d","online":"true","isOutput":1,"state":[1]})"));
    EXPECT_EQ(minimo.nome, u"Dispositivo");
    EXPECT_FALSE(minimo.connesso);
    EXPECT_FALSE(minimo.uscita);
    EXPECT_FALSE(minimo.statoRemoto);
    EXPECT_NO_THROW(Dispositivo::daJson(QJsonObject{}));
}

TEST(AccountOrbila, Decodifica)
{
    struct Caso
    {
        const char *json;
        // An unset username means the whole decode must yield nothing; the other three are then
        // not compared.
        std::optional<QString> username, email, displayName, avatar;
    };
    // Values are trimmed, and unusable ones give way to the next alias. In the fourth row username
    // is a number and name is empty, so nome supplies "Nina"; the blank avatarUrl yields to
    // avatar_url. In the first row the email also serves as username.
    const Caso casi[] = {
        {R"({"account":{"email":"  a@b.it  "}})", u"a@b.it"_s, u"a@b.it"_s, {}, {}},
        {R"({"username":"   "})", {}, {}, {}, {}},
        {R"({"username":"  mia ","email":"m@x.it","display_name":"Mia R","avatar":"/a.png"})",
         u"mia"_s, u"m@x.it"_s, u"Mia R"_s, u"/a.png"_s},
        {R"({"username":5,"name":"","nome":"Nina","fullName":" N ","avatarUrl":" ","avatar_url":"http://i/x"})",
         u"Nina"_s, {}, u"N"_s, u"http://i/x"_s},
        {R"({"account":"nope","name":"Leo"})", u"Leo"_s, {}, {}, {}},
        {R"({"token":"t"})", {}, {}, {}, {}},
    };
    for (const Caso &c : casi) {
        const auto a = AccountOrbila::daJson(oggetto(c.json));
        // Stopping on a mismatch matters: past the check below, both optionals are known to hold a
        // value.
        ASSERT_EQ(a.has_value(), c.username.has_value()) << c.json;
        if (!a)
            continue;
        EXPECT_EQ(a->username, *c.username) << c.json;
        EXPECT_EQ(a->email, c.email) << c.json;
        EXPECT_EQ(a->displayName, c.displayName) << c.json;
        EXPECT_EQ(a->avatarUrl, c.avatar) << c.json;
    }
    for (const QJsonValue &v : {QJsonValue(), QJsonValue(u"mia"_s), QJsonValue(QJsonArray{u"x"_s}), QJsonValue(3)})
        EXPECT_FALSE(AccountOrbila::daJson(v));
}

TEST(AccountOrbila, AJsonRitornaAllaStessaForma)
{
    AccountOrbila a{u"mia"_s, std::nullopt, u"Mia"_s, std::nullopt};
    // QJsonObject keeps its keys sorted, so displayName comes before username; unset fields are
    // left out, not written as null.
    EXPECT_EQ(QJsonDocument(a.aJson()).toJson(QJsonDocument::Compact), R"({"displayName":"Mia","username":"mia"})");
    a.email = u"m@x.it"_s;
    a.avatarUrl = u"/p.png"_s;
    // The text form has its own fixed order, username first, so it can't be compared with the
    // sorted output above.
    EXPECT_EQ(a.aTestoJson(), R"({"username":"mia","email":"m@x.it","displayName":"Mia","avatarUrl":"/p.png"})");
    const AccountOrbila virgolette{u"a\"b"_s, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(virgolette.aTestoJson(), R"({"username":"a\"b"})");
    const auto riletto = AccountOrbila::daJson(a.aJson());
    ASSERT_TRUE(riletto);
    EXPECT_EQ(riletto->username, a.username);
    EXPECT_EQ(riletto->email, a.email);
    EXPECT_EQ(riletto->displayName, a.displayName);
    EXPECT_EQ(riletto->avatarUrl, a.avatarUrl);
}

TEST(AccountOrbila, Immagine)
{
    const QString base = u"https://id.example.org"_s;
    // Each pair is the stored avatar and the URL expected from it. Only a path with a leading
    // slash is joined to the base.
    const std::pair<std::optional<QString>, std::optional<QString>> casi[] = {
        {std::nullopt, std::nullopt},
        {u"https://cdn.example.org/a.png"_s, u"https://cdn.example.org/a.png"_s},
        {u"http://cdn.example.org/a.png"_s, u"http://cdn.example.org/a.png"_s},
        {u"/avatars/7.png"_s, u"https://id.example.org/avatars/7.png"_s},
        {u"avatars/7.png"_s, std::nullopt},
        {u"ftp://x/a.png"_s, std::nullopt},
        {u"https://"_s, std::nullopt},
        {u"http://exa mple.org/a"_s, std::nullopt},
    };
    for (const auto &[avatar, atteso] : casi) {
        AccountOrbila a{u"u"_s, std::nullopt, std::nullopt, avatar};
        const auto url = a.immagine(base);
        EXPECT_EQ(url.has_value(), atteso.has_value()) << avatar.value_or(u"(none)"_s).toStdString();
        if (url && atteso) {
            EXPECT_EQ(url->toString(), *atteso);
        }
    }
}

} // namespace
