// What device presence reports and accepts, without a server.
#include "con_motore_finto.h"

#include "telecomando/stato_remoto.h"

#include "testi_leggibili.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::brani;

namespace {

// Text that does not parse, or is not an object, becomes an empty object.
QJsonObject oggetto(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// At most 300 tracks are reported, starting 50 before the current one, and the window is pulled
// back at the end of the queue. With 1000 tracks and 900 current, 850 would leave only 150, so it
// starts at 700 and the index becomes 200. With 10 current the start is held at 0.
TEST(StatoRemoto, FinestraDiTrecentoConCinquantaPrima)
{
    struct Caso
    {
        int n, corrente;
        int primo, quanti, indice;
    };
    for (const Caso c : {Caso{1000, 900, 700, 300, 200}, Caso{1000, 100, 50, 300, 50}, Caso{1000, 10, 0, 300, 10},
                         Caso{40, 39, 0, 40, 39}, Caso{301, 300, 1, 300, 299}}) {
        Lettore l([] { return nullptr; }, prova::brevi());
        l.riproduci(brani(c.n), c.corrente);
        const QJsonObject s = oggetto(statoRemoto::di(l, 5));
        const QJsonArray coda = s[u"queue"].toArray();
        ASSERT_EQ(coda.size(), c.quanti) << c.n << " " << c.corrente;
        // The ids made by brani() count from 1, so offset 700 begins with "701".
        EXPECT_EQ(coda[0].toString(), QString::number(c.primo + 1));
        EXPECT_EQ(s[u"queueOffset"].toInt(), c.primo);
        EXPECT_EQ(s[u"index"].toInt(), c.indice);
    }
}

TEST(StatoRemoto, CampiInOrdineEBraniLocali)
{
    Lettore l([] { return nullptr; }, prova::brevi());
    // The raw text is compared because parsing would lose the order of the fields and the spelling
    // 0.0.
    EXPECT_EQ(statoRemoto::di(l, 7),
              R"({"title":null,"artist":null,"trackId":null,"cover":null,"isPlaying":false,"position":0.0,"duration":0.0,"queue":[],"index":0,"queueOffset":0,"at":7})");
    auto due = brani(2);
    // A percorso makes the first track local: its id and its cover path are withheld, yet the id
    // still appears in the queue.
    due[0]->percorso = u"/musica/1.flac"_s;
    due[0]->copertina = u"/home/me/.cache/copertina.jpg"_s;
    due[1]->copertina = u"https://server/c/2.jpg"_s;
    l.riproduci(due);
    // vaiA() takes a fraction of the track: 0.123456 of 200 seconds is 24.6912, reported as 24.69.
    l.vaiA(0.123456);
    const QJsonObject locale = oggetto(statoRemoto::di(l, 1));
    EXPECT_TRUE(locale[u"trackId"].isNull()) << "others cannot play a file of this machine";
    EXPECT_TRUE(locale[u"cover"].isNull());
    EXPECT_EQ(locale[u"queue"].toArray(), (QJsonArray{u"1"_s, u"2"_s}));
    EXPECT_EQ(locale[u"title"].toString(), u"Brano 1");
    EXPECT_EQ(locale[u"position"].toDouble(), 24.69) << "two decimals";
    EXPECT_EQ(locale[u"duration"].toDouble(), 200);
    l.riproduci(due, 1);
    EXPECT_EQ(oggetto(statoRemoto::di(l, 1))[u"cover"].toString(), u"https://server/c/2.jpg");

    struct Uscita : UscitaRemota
    {
        QString nomeUscita() const override { return u"x"_s; }
        void comanda(const QString &, const QJsonValue &) override {}
    } uscita;
    l.diventaSpecchio(&uscita);
    // Compared as text, since oggetto() would turn both null and {} into the same empty object.
    EXPECT_EQ(statoRemoto::di(l, 1), "null") << "a mirror reports nothing";
}

TEST(StatoRemoto, IdentitaENome)
{
    QRandomGenerator caso(42);
    // The id is "dev_", ten random base-36 characters and the time in base 36. The second call
    // uses the same time, so only the advancing generator can make it differ.
    const QString id = statoRemoto::nuovoId(caso, 1'765'000'000'000);
    EXPECT_TRUE(QRegularExpression(u"^dev_[0-9a-z]{10}"_s + QString::number(1'765'000'000'000LL, 36) + u'$').match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(statoRemoto::nuovoId(caso, 1'765'000'000'000), id);

    // Names are trimmed and cut to 60 characters. One that is blank gets a default chosen by the
    // flag: "Computer" for false, "TV" for true.
    EXPECT_EQ(statoRemoto::nome(QString(80, u'a'), false), QString(60, u'a'));
    EXPECT_EQ(statoRemoto::nome(u"   "_s, false), u"Computer");
    EXPECT_EQ(statoRemoto::nome(QString(), true), u"TV");
    EXPECT_EQ(statoRemoto::nome(u"  Cucina  "_s, true), u"Cucina");
    EXPECT_EQ(statoRemoto::piattaforma(), statoRemoto::piattaforma().toLower());
    EXPECT_FALSE(statoRemoto::piattaforma().isEmpty());
}

TEST(StatoRemoto, StatiDaNonMostrare)
{
    QJsonArray enorme;
    for (int i = 0; i < 1001; ++i)
        enorme.append(QString::number(i));
    // A missing field is accepted, a field of the wrong type is not. Queue entries may be numbers,
    // as the 2 in the second case, but trackId may not. An index must be whole, not negative and
    // not huge.
    const struct
    {
        const char *json;
        bool valido;
    } casi[] = {
        {R"({})", true},
        {R"({"queue":["1",2],"index":1,"queueOffset":0,"trackId":null,"title":"t","isPlaying":true,"position":1.5,"at":17})", true},
        {R"({"queue":"1"})", false},
        {R"({"index":"3"})", false},
        {R"({"index":1.5})", false},
        {R"({"index":-1})", false},
        {R"({"queueOffset":1e12})", false},
        {R"({"position":"tanto"})", false},
        {R"({"isPlaying":1})", false},
        {R"({"trackId":12})", false},
        {R"({"title":{}})", false},
        {R"({"at":"ora"})", false},
    };
    for (const auto &c : casi) {
        QString perche;
        EXPECT_EQ(statoRemoto::valido(oggetto(c.json), &perche), c.valido) << c.json;
        // The reason is filled in exactly when the state is refused.
        EXPECT_EQ(perche.isEmpty(), c.valido) << c.json;
    }
    QString perche;
    // Each entry is fine by itself; the length alone gets this queue refused.
    EXPECT_FALSE(statoRemoto::valido(QJsonObject{{u"queue"_s, enorme}}, &perche));
    EXPECT_EQ(perche, u"coda di 1001 voci");
}

} // namespace
