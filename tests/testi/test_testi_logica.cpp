// LRC parsing, the clean title, which answers hold lyrics, the cache file
// and the current line: pure rules, in tables.
#include "testi/cache_testi.h"
#include "testi/lrc.h"
#include "testi/risposte_testi.h"
#include "testi/servizio_testi.h"

#include "testi_leggibili.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void PrintTo(const RigaTesto &r, std::ostream *os)
{
    *os << r.tempo << " \"" << r.testo.toStdString() << '"';
}

namespace {

QJsonValue json(const char *testo)
{
    const QJsonDocument d = QJsonDocument::fromJson(testo);
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

TEST(LeggiLrc, FormeDelleEtichette)
{
    struct Caso
    {
        QString lrc;
        QList<RigaTesto> attese;
    };
    const Caso casi[] = {
        {u"[00:12.00][00:45.30]Refrain"_s, {{12.0, u"Refrain"_s}, {45.3, u"Refrain"_s}}},
        // a fraction of one, two or three digits, after "." or ":"
        {u"[01:02.5]a\n[01:02.50]b\n[01:02.500]c"_s, {{62.5, u"a"_s}, {62.5, u"b"_s}, {62.5, u"c"_s}}},
        {u"[00:03:25]due punti\n[1:05]senza frazione"_s, {{3.25, u"due punti"_s}, {65, u"senza frazione"_s}}},
        {u"[00:01.007]millesimi"_s, {{1.007, u"millesimi"_s}}},
        // headers and a tag alone
        {u"[ar:Qualcuno]\n[ti:Titolo]\n[offset:+500]\n[00:07]"_s, {{7, u""_s}}},
        // the text follows the last tag, trimmed; lines sorted by time, stable
        {u"[00:20.00]  dopo  \n[00:10.00] prima [00:05.00]fine"_s, {{5, u"fine"_s}, {10, u"fine"_s}, {20, u"dopo"_s}}},
        {u"[00:02.00]x\n[00:02.00]y"_s, {{2, u"x"_s}, {2, u"y"_s}}},
        // every kind of line end
        {u"[00:01]a\r\n[00:02]b\r[00:03]c\n\n[00:04]d"_s, {{1, u"a"_s}, {2, u"b"_s}, {3, u"c"_s}, {4, u"d"_s}}},
        // seconds are two digits and may pass 59; the largest time there is
        {u"[00:75.00]oltre\n[99:99.999]massimo"_s, {{75, u"oltre"_s}, {99 * 60 + 99.999, u"massimo"_s}}},
    };
    for (const Caso &c : casi) {
        const QList<RigaTesto> righe = leggiLrc(c.lrc);
        ASSERT_EQ(righe.size(), c.attese.size()) << c.lrc.toStdString();
        for (qsizetype i = 0; i < righe.size(); ++i) {
            EXPECT_NEAR(righe[i].tempo, c.attese[i].tempo, 1e-9) << c.lrc.toStdString();
            EXPECT_EQ(righe[i].testo, c.attese[i].testo) << c.lrc.toStdString();
        }
    }
}

TEST(LeggiLrc, SpazzaturaTempiImpossibiliESenzaEtichette)
{
    const QString senzaRighe[] = {
        u""_s,
        u"solo testo\nsenza tempi"_s,
        u"[-1:00.00]negativo\n[00:-5.00]negativo"_s,
        u"[100:00.00]tre cifre di minuti\n[0:5.00]una cifra di secondi\n[00:05.0000]quattro di frazione"_s,
        u"[00:05.00 aperta\n00:05.00]chiusa\n[aa:bb.cc]lettere\n[00：05.00]due punti larghi"_s,
        u"[٠١:٠٢.٠٠]cifre arabe"_s,
    };
    for (const QString &lrc : senzaRighe)
        EXPECT_TRUE(leggiLrc(lrc).isEmpty()) << lrc.toStdString();

    // Bytes that are not UTF-8 become replacement characters and the line stays.
    const QList<RigaTesto> rotte = leggiLrc(QString::fromUtf8("[00:01.00]ciao \xff\xfe mondo\n\xc3[00:02.00]\x80"));
    ASSERT_EQ(rotte.size(), 2);
    EXPECT_EQ(rotte[0].testo, u"ciao \uFFFD\uFFFD mondo"_s);
    EXPECT_EQ(rotte[1].testo, u"\uFFFD"_s);

    // A large garbage text with a few good lines among a flood of bad ones.
    QString grande;
    for (int i = 0; i < 50000; ++i)
        grande += i % 10000 == 0 ? u"[00:%1.00]buona\n"_s.arg(i / 10000, 2, 10, QChar(u'0')) : u"[xx:yy]\x01\x02 rumore ]]][[\n"_s;
    EXPECT_EQ(leggiLrc(grande).size(), 5);
}

TEST(RigaCorrente, UnQuartoDiSecondoInAnticipo)
{
    const QList<RigaTesto> righe{{5, u"a"_s}, {12, u"b"_s}, {12, u"b2"_s}, {20, u"c"_s}};
    const std::pair<double, int> casi[] = {
        {0, -1}, {4.74, -1}, {4.75, 0}, {11.7, 0}, {11.8, 2}, {12, 2}, {19.76, 3}, {1e6, 3}, {-3, -1},
    };
    for (const auto &[secondi, attesa] : casi)
        EXPECT_EQ(rigaCorrente(righe, secondi), attesa) << secondi;
    EXPECT_EQ(rigaCorrente({}, 10), -1);
}

TEST(TitoloPulito, CreditiEVersioniVia)
{
    const std::pair<QString, QString> casi[] = {
        {u"Song (feat. Someone)"_s, u"Song"_s},
        {u"Song - Remastered 2011"_s, u"Song"_s},
        {u"Song [Ft Someone] - Live at Wembley"_s, u"Song"_s},
        {u"Song (with A) (con B)"_s, u"Song"_s},
        {u"Song (FEAT. A & B) - Radio Edit"_s, u"Song"_s},
        {u"Song - 2019 Mix"_s, u"Song"_s},
        {u"Song - Single Version"_s, u"Song"_s},
        // what is not a credit or a version suffix stays
        {u"Song (Acoustic)"_s, u"Song (Acoustic)"_s},
        {u"Song - Part II"_s, u"Song - Part II"_s},
        {u"Song-Remaster"_s, u"Song-Remaster"_s},
        {u"  Song  "_s, u"Song"_s},
        {u""_s, u""_s},
    };
    for (const auto &[titolo, atteso] : casi)
        EXPECT_EQ(titoloPulito(titolo), atteso) << titolo.toStdString();
}

TEST(ServizioTesti, RichiesteConArtistaPrincipaleEParametriCodificati)
{
    Brano b;
    b.titolo = u"Sì & no + 1 #2 (feat. Carla) - Remastered"_s;
    b.artista = u"Anna feat. Bruno"_s;
    b.durataSecondi = 187;

    const RichiestaHttp esatta = servizioTesti::richiestaEsatta(u"https://testi.example"_s, b);
    EXPECT_EQ(esatta.url.path(), u"/api/get"_s);
    const QUrlQuery q(esatta.url);
    EXPECT_EQ(q.queryItemValue(u"track_name"_s, QUrl::FullyDecoded), b.titolo);
    EXPECT_EQ(q.queryItemValue(u"artist_name"_s, QUrl::FullyDecoded), u"Anna"_s);
    EXPECT_EQ(q.queryItemValue(u"duration"_s), u"187"_s);
    EXPECT_EQ(q.queryItems().size(), 3) << "nothing in the title adds a parameter";
    const QByteArray inviata = esatta.url.toEncoded();
    EXPECT_TRUE(inviata.contains("%26") && inviata.contains("%2B") && inviata.contains("%23")) << inviata.constData();
    EXPECT_FALSE(esatta.url.hasFragment());
    EXPECT_EQ(esatta.intestazioni, (QList<QPair<QByteArray, QByteArray>>{{"User-Agent", "Ondalia/2.0"}}));
    EXPECT_EQ(esatta.limite, std::chrono::seconds(12));
    EXPECT_TRUE(esatta.corpoMassimo.has_value());

    const RichiestaHttp ricerca = servizioTesti::richiestaRicerca(u"https://testi.example"_s, b);
    EXPECT_EQ(ricerca.url.path(), u"/api/search"_s);
    EXPECT_EQ(QUrlQuery(ricerca.url).queryItemValue(u"track_name"_s, QUrl::FullyDecoded), u"Sì & no + 1 #2"_s);

    EXPECT_EQ(servizioTesti::artistaCercato(u" & "_s), u" & "_s) << "no name found: the whole credit";
}

TEST(RisposteTesti, QualiRisposteHannoUnTesto)
{
    using R = RispostaTesti;
    const std::pair<const char *, std::optional<R>> casi[] = {
        {R"({"syncedLyrics":"[00:01]a","plainLyrics":"a"})", R{u"[00:01]a"_s, u"a"_s}},
        {R"({"syncedLyrics":null,"plainLyrics":"a"})", R{std::nullopt, u"a"_s}},
        {R"({"syncedLyrics":"[00:01]a","instrumental":false})", R{u"[00:01]a"_s, std::nullopt}},
        {R"({"syncedLyrics":"[00:01]a","plainLyrics":"a","instrumental":true})", std::nullopt},
        {R"({"syncedLyrics":"  \n ","plainLyrics":""})", std::nullopt},
        {R"({})", std::nullopt},
        {R"([{"plainLyrics":"a"}])", std::nullopt},
        // values of another type count as missing
        {R"({"syncedLyrics":42,"plainLyrics":["a"],"instrumental":"yes"})", std::nullopt},
        {R"({"syncedLyrics":{"a":1},"plainLyrics":"b","instrumental":1})", R{std::nullopt, u"b"_s}},
        // synced lyrics with no timed line are no synced lyrics
        {R"({"syncedLyrics":"[ti:x]","plainLyrics":"b"})", R{std::nullopt, u"b"_s}},
        {R"({"syncedLyrics":"solo parole"})", std::nullopt},
    };
    for (const auto &[testo, attesa] : casi)
        EXPECT_EQ(risposteTesti::usabile(json(testo)), attesa) << testo;
    EXPECT_EQ(risposteTesti::usabile(QJsonValue(u"[00:01]a"_s)), std::nullopt);
}

TEST(RisposteTesti, SceltaDallaRicerca)
{
    using R = RispostaTesti;
    const std::pair<const char *, R> casi[] = {
        // a synced result wins over a plain one before it
        {R"([{"plainLyrics":"p1","duration":200},{"syncedLyrics":"[00:01]s","duration":200}])", R{u"[00:01]s"_s, std::nullopt}},
        // with none synced, the first usable one
        {R"([{"instrumental":true,"plainLyrics":"x"},{"plainLyrics":"p1"},{"plainLyrics":"p2"}])", R{std::nullopt, u"p1"_s}},
        // 4 seconds apart is taken, 5 is not, either way
        {R"([{"syncedLyrics":"[00:01]a","duration":205},{"syncedLyrics":"[00:01]b","duration":204}])", R{u"[00:01]b"_s, std::nullopt}},
        {R"([{"syncedLyrics":"[00:01]a","duration":195},{"syncedLyrics":"[00:01]b","duration":196.0}])", R{u"[00:01]b"_s, std::nullopt}},
        {R"([{"syncedLyrics":"[00:01]a","duration":195.5}])", R{}},
        // no duration, or one that is not a number, is no reason to skip
        {R"([{"syncedLyrics":"[00:01]a"}])", R{u"[00:01]a"_s, std::nullopt}},
        {R"([{"syncedLyrics":"[00:01]a","duration":"900"},{"syncedLyrics":"[00:01]b","duration":null}])", R{u"[00:01]a"_s, std::nullopt}},
        // tags without a timed line do not beat words that can be shown
        {R"([{"plainLyrics":"p1"},{"syncedLyrics":"[ti:Titolo]\n[ar:Qualcuno]"}])", R{std::nullopt, u"p1"_s}},
        // elements that are not objects, and nothing usable
        {R"([1,"x",null,[],{"plainLyrics":" "}])", R{}},
        {R"([])", R{}},
    };
    for (const auto &[testo, attesa] : casi)
        EXPECT_EQ(risposteTesti::sceltaDallaRicerca(json(testo).toArray(), 200), attesa) << testo;
}

TEST(RisposteTesti, TestoDallaRisposta)
{
    const auto t = risposteTesti::testoDa({u"[ar:x]\n[00:02]b\n[00:01]a"_s, u"a b"_s});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->righe, (QList<RigaTesto>{{1, u"a"_s}, {2, u"b"_s}}));
    EXPECT_EQ(t->plain, u"a b"_s);

    // Synced text without a single tag still shows the plain text...
    const auto soloSemplice = risposteTesti::testoDa({u"niente tempi"_s, u"parole"_s});
    ASSERT_TRUE(soloSemplice);
    EXPECT_TRUE(soloSemplice->righe.isEmpty());
    // ... and without one there are no lyrics at all.
    EXPECT_FALSE(risposteTesti::testoDa({u"niente tempi"_s, u"  "_s}));
    EXPECT_FALSE(risposteTesti::testoDa({}));
}

TEST(CacheTesti, FileNomiEScadenza)
{
    EXPECT_TRUE(cacheTesti::file(u"/d/testi"_s, u"a/b:c d-é_1"_s).endsWith(u"/d/testi/a_b_c_d-__1.json"_s));

    const cacheTesti::Voce piena{1700000000123, {u"[00:01]\"a\"\n"_s, std::nullopt}};
    const QByteArray dati = cacheTesti::codifica(piena);
    EXPECT_EQ(dati, R"({"quando":1700000000123,"synced":"[00:01]\"a\"\n","plain":null})");
    const auto letta = cacheTesti::decodifica(dati);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->quando, piena.quando);
    EXPECT_EQ(letta->risposta, piena.risposta);

    const char *rotte[] = {
        "", "{", "[]", "null", R"({"synced":"a","plain":null})", R"({"quando":"ieri","synced":null})",
        R"({"quando":1,"synced":5})", R"({"quando":1,"plain":[]})", "{\"quando\":1,\"plain\":\"\xff\"}",
        // times that do not convert to milliseconds
        R"({"quando":1e300})", R"({"quando":-1e300})", R"({"quando":12.5})",
    };
    for (const char *r : rotte)
        EXPECT_FALSE(cacheTesti::decodifica(r)) << r;
    EXPECT_TRUE(cacheTesti::decodifica(R"({"quando":5})")) << "both absent: nothing found";

    // Only "nothing found" expires, after 30 whole days.
    const qint64 giorno = cacheTesti::giornoMs;
    const cacheTesti::Voce vuota{1000, {}};
    EXPECT_FALSE(cacheTesti::scaduta(vuota, 1000 + 30 * giorno - 1));
    EXPECT_TRUE(cacheTesti::scaduta(vuota, 1000 + 30 * giorno));
    EXPECT_FALSE(cacheTesti::scaduta(piena, piena.quando + 3650 * giorno));
    EXPECT_TRUE(cacheTesti::scaduta(vuota, 999)) << "written by a clock ahead: asked again";
}

} // namespace
