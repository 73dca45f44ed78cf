// Tokens, field and track scores, ranking and the artists and albums
// sections, on small libraries built for each case and on a generated one.
#include "ricerca/indice_ricerca.h"
#include "ricerca/ricerca.h"
#include "ricerca/testo_ricerca.h"

#include "generatore_libreria.h"
#include "testi_leggibili.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using namespace ricerca;

namespace {

// The search is tested layer by layer: gettoni splits a query, _campo scores one token against one
// field, punteggio adds up a track, and the cerca functions rank and cut whole libraries. Most
// expected values are worked out by hand on libraries made from Traccia rows. Two tests instead
// compare the fast code with a slow, plain reference: campoDaRegole on random texts, and a full
// score and sort on a generated library. Changing a scoring rule means changing the tables and
// campoDaRegole together.
struct Traccia
{
    QString titolo, artista, album;
    // Filled in by default because artists without a cover are left out of the artists section; a
    // case that needs one passes an empty string.
    QString cover = u"c"_s;
};

std::shared_ptr<const Libreria> libreriaDi(const QList<Traccia> &tracce)
{
    QList<BranoRef> brani;
    for (qsizetype i = 0; i < tracce.size(); ++i) {
        auto b = std::make_shared<Brano>();
        // The id is the row's position, t0, t1 and so on, so a test can name its favourites by
        // counting rows.
        b->id = u"t%1"_s.arg(i);
        b->titolo = tracce[i].titolo;
        b->artista = tracce[i].artista;
        b->nomeAlbum = tracce[i].album;
        if (!tracce[i].cover.isEmpty())
            b->copertina = tracce[i].cover;
        brani.append(b);
    }
    return Libreria::daServer(brani, {}, {});
}

// Every UTF-16 unit in hex, for texts with lone surrogates.
std::string unita(const QString &testo)
{
    // Converting the text as a whole could not carry a lone surrogate, so different texts might
    // print alike. Here U+D800 prints as "d800 ".
    std::string r;
    for (const QChar c : testo)
        r += QString::number(c.unicode(), 16).toStdString() + ' ';
    return r;
}

QStringList titoli(const QList<BranoRef> &brani)
{
    QStringList r;
    for (const BranoRef &b : brani)
        r << b->titolo;
    return r;
}

TEST(Ricerca, Gettoni)
{
    struct Caso
    {
        QString testo;
        QStringList attesi;
    };
    // Tokens are lower case but keep their accents: "CITTÀ" gives "città", and the accent goes
    // only when _campo or contieneTutti compares. A run of separators leaves no empty token, even
    // 1000 hyphens long.
    const Caso casi[] = {
        {u"Rock & Roll!"_s, {u"rock"_s, u"roll"_s}},
        {u"   "_s, {}},
        {u""_s, {}},
        {u"AC/DC (Live) [2001]"_s, {u"ac"_s, u"dc"_s, u"live"_s, u"2001"_s}},
        {u"l'amore, \"vero\"; sì? no: _x_-y."_s, {u"l"_s, u"amore"_s, u"vero"_s, u"sì"_s, u"no"_s, u"x"_s, u"y"_s}},
        {u"CITTÀ\tÈ\u00a0mare\u3000Notte"_s, {u"città"_s, u"è"_s, u"mare"_s, u"notte"_s}},
        {u"a+b#c—d"_s, {u"a+b#c—d"_s}}, // no separators among these
        {QString(1000, u'-'), {}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(gettoni(c.testo), c.attesi) << c.testo.left(40).toStdString();
}

TEST(Ricerca, ContieneTutti)
{
    EXPECT_TRUE(contieneTutti(u"Mare Anna"_s, {u"mare"_s, u"ann"_s}));
    EXPECT_FALSE(contieneTutti(u"Mare Anna"_s, {u"mare"_s, u"bruno"_s}));
    // With no tokens the answer is true, so cercaArtisti and cercaAlbum have to handle an empty
    // list themselves; ArtistiEAlbum checks that they return nothing.
    EXPECT_TRUE(contieneTutti(u"Mare"_s, {}));
}

TEST(Ricerca, PunteggioDiUnCampo)
{
    const QString trenta(30, u'w');
    struct Caso
    {
        QString campo, gettone;
        double atteso;
    };
    // The whole field gives 100, its start 80, the start of a later word 62. Inside a word a token
    // needs three characters and gives 34 less a quarter point per position, counted up to 24:
    // found at 3 it is 34 - 0.75 = 33.25, at 23 it is 28.25, and at 24 or 30 it is 28. So the
    // weakest match inside a word still beats no match.
    const Caso casi[] = {
        {u""_s, u"queen"_s, 0},
        {u"Queen"_s, u"queen"_s, 100},
        {u"Queens of the Stone Age"_s, u"queen"_s, 80},
        {u"Killer Queen"_s, u"queen"_s, 62},
        {u"Killer-queen"_s, u"queen"_s, 62},
        {u"xab ab"_s, u"ab"_s, 62},            // a later occurrence starts a word
        {u"abcqueen"_s, u"queen"_s, 34 - 0.75}, // found at 3
        {u"abcde"_s, u"cd"_s, 0},               // 2 characters inside a word
        {trenta + u"xyz"_s, u"xyz"_s, 28},
        {QString(24, u'x') + u"abc"_s, u"abc"_s, 28},
        {QString(23, u'x') + u"abc"_s, u"abc"_s, 28.25},
        {u"ççabc"_s, u"abc"_s, 33.5},          // positions count UTF-16 units
        {u"😀abc"_s, u"abc"_s, 33.5},
        {u"città\u3000mare"_s, u"mare"_s, 62}, // the ideographic space is white space
        {u"cittàmare"_s, u"mare"_s, 32.75},
        {u"èmare"_s, u"mare"_s, 33.75},
        {u"ÈMARE"_s, u"èmare"_s, 100},
        {u"Mare"_s, u"mare nostro"_s, 0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(_campo(c.campo, c.gettone), c.atteso) << c.campo.toStdString() << " / " << c.gettone.toStdString();
}

// The field score straight from its rules on folded QString, to hold the
// byte scan to on text full of accents, wide characters, surrogates and
// separators.
double campoDaRegole(const QString &campo, const QString &token)
{
    // Both sides are folded before any comparison, so the positions below are those of the folded
    // text. The token must not fold to nothing: startsWith would accept it and give 80, where
    // _campo gives 0. Tokens from gettoni meet this.
    const QString f = testo::piega(campo);
    const QString gettone = testo::piega(token);
    if (f.isEmpty())
        return 0;
    // Must come before the prefix check, which an equal text would pass too, with 80.
    if (f == gettone)
        return 100;
    if (f.startsWith(gettone))
        return 80;
    // Adjacent separators leave empty words in this list, which the check below skips.
    QStringList parole{QString()};
    for (const QChar c : f) {
        if (testo::eSeparatore(c.unicode()))
            parole.append(QString());
        else
            parole.last() += c;
    }
    // Every word is tried before the plain search below, because the first occurrence may lie
    // inside a word and a later one start one: "xab ab" with "ab" gives 62.
    if (std::any_of(parole.begin(), parole.end(), [&](const QString &p) { return !p.isEmpty() && p.startsWith(gettone); }))
        return 62;
    const qsizetype p = f.indexOf(gettone);
    // The length is that of the folded token, in UTF-16 units.
    if (gettone.size() >= 3 && p >= 0)
        return 34 - 0.25 * double(std::min<qsizetype>(p, 24));
    return 0;
}

TEST(Ricerca, IlCampoSegueLeRegoleSuOgniTesto)
{
    // Chosen to break a scan that works on bytes: characters of different encoded lengths, some
    // that change length when folded ("ß" becomes "ss"), marks that vanish or compose, and the two
    // halves of a surrogate pair, which may land alone or side by side.
    const QList<QString> pezzi{u"a"_s,      u"b"_s,      u"ab"_s,     u"à"_s,      u"À"_s,      u" "_s,     u"-"_s,
                               u"\u3000"_s, u"😀"_s,     u"\u0130"_s, u"ß"_s,      u"\u2028"_s, u"'"_s,     u"x"_s,
                               QString(QChar(0xD800)), QString(QChar(0xDC00)), u"\u00a0"_s, u"中"_s,
                               u"\u0301"_s, u"e\u0301"_s, u"é"_s,     u"Σ"_s,      u"ς"_s,      u"\uFB01"_s, u"が"_s};
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 caso(7);
    const auto testo = [&](int massimo) {
        QString t;
        const int n = std::uniform_int_distribution<int>(0, massimo)(caso);
        for (int i = 0; i < n; ++i)
            t += pezzi[std::uniform_int_distribution<qsizetype>(0, pezzi.size() - 1)(caso)];
        return t;
    };
    int confrontati = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString campo = testo(40);
        // Random tokens alone would seldom occur in the field, so three units cut from a third of
        // the way in are added as well. The cut ignores character boundaries and may split a
        // surrogate pair, which gives still more lone halves.
        for (const QString &g : gettoni(testo(6) + u" "_s + campo.mid(campo.size() / 3, 3))) {
            ++confrontati;
            ASSERT_DOUBLE_EQ(_campo(campo, g), campoDaRegole(campo, g)) << unita(campo) << "/ " << unita(g);
        }
    }
    // Some rounds give no token and compare nothing; this keeps the test from passing on too few
    // comparisons.
    EXPECT_GT(confrontati, 20000);
}

// How texts are compared: canonical equivalents alike, letter case fully
// folded, diacritics gone; letters of other scripts as they are.
TEST(Ricerca, Piegatura)
{
    const QString nfd = u"Citta\u0300"_s; // as a tagger may store "Città"
    struct Caso
    {
        QString testo, piegato;
    };
    // Folding may change the length: "ß" grows to two letters, while the decomposed "Città" loses
    // its mark. Marks can't simply be dropped, though: U+3099 after "か" has to compose into "が", a
    // different letter.
    const Caso casi[] = {
        {u"Rock & Roll!"_s, u"rock & roll!"_s},
        {u"Città"_s, u"citta"_s},
        {nfd, u"citta"_s},
        {u"CITTÀ È"_s, u"citta e"_s},
        {u"Ça ira, Øre, Łódź"_s, u"ca ira, øre, łodz"_s}, // letters with no decomposition stay
        {u"İstanbul"_s, u"istanbul"_s},
        {u"ISTANBUL"_s, u"istanbul"_s},
        {u"ılık"_s, u"ılık"_s},                            // the dotless i is a letter of its own
        {u"Straße STRASSE \u1E9E"_s, u"strasse strasse ss"_s},
        {u"\uFB01ne"_s, u"fine"_s},
        {u"ΟΔΟΣ οδός ὁδὸς"_s, u"οδοσ οδοσ οδοσ"_s},       // final sigma, tonos, breathings
        {u"Ἀθῆναι"_s, u"αθηναι"_s},
        {u"Ёлка"_s, u"елка"_s},
        {u"東京タワー 北京"_s, u"東京タワー 北京"_s},
        {u"がっこう"_s, u"がっこう"_s},                    // kana voicing is part of the letter
        {u"か\u3099"_s, u"が"_s},                          // and composes
        {u"한국어"_s, u"한국어"_s},
        {u"हिन्दी"_s, u"हिन्दी"_s},
        {u"\u0301\u0308"_s, u""_s},
        {u"a"_s + QChar(0xD800) + u"É"_s, u"a"_s + QChar(0xD800) + u"e"_s},
        {u"😀"_s, u"😀"_s},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(testo::piega(c.testo), c.piegato) << unita(c.testo);
        // Folding has to be stable because text may pass through it more than once, as the already
        // folded tokens of these tests do.
        EXPECT_EQ(testo::piega(c.piegato), c.piegato) << "folding twice changes nothing: " << unita(c.piegato);
    }
}

TEST(Ricerca, ComunqueSiaScritto)
{
    const QString nfd = u"Citta\u0300"_s;
    EXPECT_DOUBLE_EQ(_campo(u"Città"_s, u"citta"_s), 100);
    EXPECT_DOUBLE_EQ(_campo(nfd, u"città"_s), 100) << "stored decomposed, typed composed";
    EXPECT_DOUBLE_EQ(_campo(u"Viva la città"_s, u"citta"_s), 62);
    EXPECT_DOUBLE_EQ(_campo(u"İstanbul"_s, u"istanbul"_s), 100);
    // The field folds to "grusse aus koln", so the token is a prefix of it even though the stored
    // word is one letter shorter.
    EXPECT_DOUBLE_EQ(_campo(u"Grüße aus Köln"_s, u"grusse"_s), 80);
    EXPECT_DOUBLE_EQ(_campo(u"ΟΔΟΣ"_s, u"οδος"_s), 100) << "final sigma typed, capital sigma stored";
    EXPECT_DOUBLE_EQ(_campo(u"àààmare"_s, u"mare"_s), 33.25) << "positions count the folded text";
    // A token that folds to nothing is a prefix of every text, so without a rule of its own it
    // would give 80.
    EXPECT_DOUBLE_EQ(_campo(u"Mare"_s, u"\u0301"_s), 0);
    EXPECT_TRUE(contieneTutti(u"Città di İzmir"_s, {u"citta"_s, u"izmir"_s}));
    EXPECT_EQ(gettoni(u"citta \u0301 x"_s), (QStringList{u"citta"_s, u"x"_s})) << "a diacritic alone is no token";

    const auto l = libreriaDi({
        {u"Città"_s, u"Anna"_s, u""_s},
        {nfd + u" vecchia"_s, u"Bruno"_s, u""_s},
        {u"La citta"_s, u"Carla"_s, u""_s},
        {u"Notte"_s, u"İpek"_s, u"İstanbul"_s},
        {u"Όνειρο"_s, u"ΟΔΟΣ"_s, u""_s},
        {u"東京"_s, u"Dario"_s, u""_s},
        {u"Mare"_s, u"Elena"_s, u""_s},
    });
    // The three titles score 100, 80 and 62, so the order doesn't rest on ties and must be the
    // same for every spelling of the query.
    const QStringList attesi{u"Città"_s, nfd + u" vecchia"_s, u"La citta"_s};
    // The last spelling has accents on letters that carry none in the titles or carry a different
    // one: it must match all the same.
    for (const QString &q : {u"citta"_s, u"città"_s, u"CITTÀ"_s, nfd, u"ci\u0301tta\u0301"_s})
        EXPECT_EQ(titoli(cercaBrani(*l, q, {})), attesi) << unita(q);
    // One token matches the album and the other the artist; the tokens of a query may be spread
    // over a track's fields.
    EXPECT_EQ(titoli(cercaBrani(*l, u"istanbul ipek"_s, {})), QStringList{u"Notte"_s});
    EXPECT_EQ(titoli(cercaBrani(*l, u"ονειρο οδος"_s, {})), QStringList{u"Όνειρο"_s});
    EXPECT_EQ(titoli(cercaBrani(*l, u"東京"_s, {})), QStringList{u"東京"_s});
    EXPECT_TRUE(cercaBrani(*l, u"\u0301"_s, {}).isEmpty());
    // Taken as a token, the diacritic would match nothing and bring the whole track to 0.
    EXPECT_TRUE(cercaBrani(*l, u"mare \u0301"_s, {}).size() == 1) << "the diacritic alone asks for nothing";

    QStringList artisti;
    for (const Artista &a : cercaArtisti(*l, gettoni(u"IPEK"_s)))
        artisti << a.nome;
    EXPECT_EQ(artisti, QStringList{u"İpek"_s});
}

TEST(Ricerca, IndicePreparatoSulLavoratore)
{
    QList<Traccia> tracce;
    // Enough tracks that the search below may well start while the worker is still busy; the
    // result must be the same either way.
    for (int i = 0; i < 2000; ++i)
        tracce.append({u"Città %1"_s.arg(i), u"Anna"_s, u"Onde"_s});
    const auto preparata = libreriaDi(tracce);
    QFuture<void> pronto = IndiceRicerca::prepara(*preparata);
    IndiceRicerca::prepara(*preparata); // already under way: nothing more
    const QList<BranoRef> subito = cercaBrani(*preparata, u"citta 7"_s, {}); // may come before the worker is done
    pronto.waitForFinished();
    EXPECT_EQ(subito, cercaBrani(*preparata, u"citta 7"_s, {}));
    // "Città 7", "Città 70" and "Città 700" all score 80 + 62, since "7" starts their second word,
    // and the library's order puts the first one on top. "Città 17" is out: a single character
    // inside a word gives nothing.
    EXPECT_EQ(titoli(subito).first(), u"Città 7");
    // The same address twice: the index is kept with its library and not built again for each
    // call.
    EXPECT_EQ(&IndiceRicerca::di(*preparata), &IndiceRicerca::di(*preparata));

    // A library let go while its index is being made.
    QFuture<void> orfano = IndiceRicerca::prepara(*libreriaDi(tracce));
    // The only pointer to the library died at the end of the statement above, so the work must
    // finish without relying on the caller to keep it alive.
    orfano.waitForFinished();
    EXPECT_TRUE(orfano.isFinished());
}

TEST(Ricerca, PunteggioDiUnBrano)
{
    Brano b;
    b.titolo = u"Killer Queen"_s;
    b.artista = u"Queen"_s;
    b.nomeAlbum = u"Sheer Heart Attack"_s;
    struct Caso
    {
        QStringList gettoni;
        bool preferito;
        double atteso;
    };
    // Each token takes the best of title, artist × 0.92 and album × 0.7, and the results are added
    // up: "killer" 80 from the title plus "heart" 0.7 × 62 = 43.4 from the album make 123.4. A
    // token with no match brings the total to 0, and the 5 points of a favourite are added only to
    // a total above 0.
    const Caso casi[] = {
        {{u"queen"_s}, false, 92},                // artist 0.92 × 100 beats title 62
        {{u"killer"_s}, false, 80},
        {{u"sheer"_s}, false, 56},                // album 0.7 × 80
        {{u"killer"_s, u"heart"_s}, false, 80 + 0.7 * 62},
        {{u"killer"_s, u"zzz"_s}, false, 0},      // one token matching nothing
        {{u"killer"_s, u"zzz"_s}, true, 0},       // no bonus for a track that does not match
        {{u"killer"_s}, true, 85},
        {{u"queen"_s, u"queen"_s}, false, 184},   // each token counts
        {{}, false, 0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(punteggio(b, c.gettoni, c.preferito), c.atteso) << c.gettoni.join(u' ').toStdString();
}

TEST(Ricerca, OrdineDeiBrani)
{
    const auto l = libreriaDi({
        {u"Mare"_s, u"Anna"_s, u""_s},          // t0: 100
        {u"Il mare"_s, u"Bruno"_s, u""_s},      // t1: 62
        {u"Maremma"_s, u"Carla"_s, u""_s},      // t2: 80
        {u"Onde"_s, u"Mare Nero"_s, u""_s},     // t3: 0.92 × 80
        {u"Sera"_s, u"Dario"_s, u"Mare"_s},     // t4: 0.7 × 100
        {u"Il mare"_s, u"Elena"_s, u""_s},      // t5: 62, as t1
        {u"Amare"_s, u"Fabio"_s, u""_s},        // t6: 33.75
        {u"Notte"_s, u"Gino"_s, u""_s},         // t7: nothing
    });
    EXPECT_EQ(titoli(cercaBrani(*l, u"MARE"_s, {})),
              (QStringList{u"Mare"_s, u"Maremma"_s, u"Onde"_s, u"Sera"_s, u"Il mare"_s, u"Il mare"_s, u"Amare"_s}));
    const QList<BranoRef> pari = cercaBrani(*l, u"mare"_s, {});
    EXPECT_EQ(pari[4]->artista, u"Bruno") << "equal scores keep the library's order";
    EXPECT_EQ(pari[5]->artista, u"Elena");

    // The bonus takes t5 from 62 to 67: past t1, its equal, but still under t4 with 70, hence
    // index 4 and no higher.
    const QList<BranoRef> conPreferito = cercaBrani(*l, u"mare"_s, {u"t5"_s, u"t7"_s});
    EXPECT_EQ(conPreferito[4]->artista, u"Elena") << "the favourite comes first among equals";
    EXPECT_EQ(conPreferito.size(), 7) << "a favourite that does not match stays out";

    EXPECT_EQ(titoli(cercaBrani(*l, u"mare anna"_s, {})), QStringList{u"Mare"_s}) << "every token must match";
    // A query made only of separators has no tokens and must find nothing, not the whole library.
    EXPECT_TRUE(cercaBrani(*l, u" - "_s, {}).isEmpty());
    EXPECT_TRUE(cercaBrani(*l, u"zzz"_s, {}).isEmpty());
    EXPECT_EQ(&IndiceRicerca::di(*l), &IndiceRicerca::di(*l)) << "made once per library";
}

TEST(Ricerca, AlPiuCentoventiBrani)
{
    QList<Traccia> tracce;
    for (int i = 0; i < 300; ++i)
        tracce.append({u"Luce %1"_s.arg(i), u"Anna"_s, u""_s});
    // Added last and the only exact title: 100 against 80 for the 300 others. A search that
    // stopped at the first 120 matches would miss it.
    tracce.append({u"Luce"_s, u"Bruno"_s, u""_s});
    const auto l = libreriaDi(tracce);
    const QList<BranoRef> r = cercaBrani(*l, u"luce"_s, {});
    ASSERT_EQ(r.size(), massimoBrani);
    EXPECT_EQ(r.first()->titolo, u"Luce") << "the best one, though last in the library";
    EXPECT_EQ(r[1]->titolo, u"Luce 0");
    // The exact title takes one place and the other 119 go to "Luce 0" through "Luce 118", in the
    // library's order.
    EXPECT_EQ(r.last()->titolo, u"Luce 118");
}

// Among many tracks, a favourite a little below the first ones still enters
// with its bonus, and one too far below does not.
TEST(Ricerca, IlPreferitoTraIPrimi)
{
    QList<Traccia> tracce;
    // These 130 tracks score 73.6 each, enough to fill the list before any favourite is counted.
    for (int i = 0; i < 130; ++i)
        tracce.append({u"Brano %1"_s.arg(i), u"Luce Nera"_s, u""_s}); // 0.92 × 80
    tracce.append({u"Sera"_s, u"Anna"_s, u"Luce"_s});                 // t130: 0.7 × 100
    tracce.append({u"Alba"_s, u"Anna"_s, u"Luce"_s});                 // t131: the same, not a favourite
    tracce.append({u"Il luce"_s, u"Bruno"_s, u""_s});                 // t132: 62
    const auto l = libreriaDi(tracce);
    // With its bonus t130 goes from 70 to 75 and leads; t132 reaches only 67 and stays out, as
    // does t131 with 70. Cutting the list before adding the bonus would lose t130.
    const QList<BranoRef> r = cercaBrani(*l, u"luce"_s, {u"t130"_s, u"t132"_s});
    ASSERT_EQ(r.size(), massimoBrani);
    EXPECT_EQ(r.first()->titolo, u"Sera");
    EXPECT_EQ(r[1]->titolo, u"Brano 0");
    EXPECT_EQ(r.last()->titolo, u"Brano 118");
}

TEST(Ricerca, ArtistiEAlbum)
{
    // The album rows come in pairs because a single track makes no album. The two with an empty
    // cover test that their artist is left out.
    QList<Traccia> tracce{
        {u"Uno"_s, u"Anna Mare"_s, u"Onde"_s},  {u"Due"_s, u"Anna Mare"_s, u"Onde"_s},
        {u"Tre"_s, u"Marco"_s, u"Mare"_s},      {u"Quattro"_s, u"Marco"_s, u"Mare"_s},
        {u"Cinque"_s, u"Marco"_s, u""_s},       {u"Mare"_s, u"Bruno"_s, u""_s}, // a single: no album
        {u"Sei"_s, u"Senza Copertina"_s, u"Mare Blu"_s, u""_s},
        {u"Sette"_s, u"Senza Copertina"_s, u"Mare Blu"_s, u""_s},
    };
    // Eleven more artists, each with a two-track album, so that both sections have more matches
    // than their limits. The albums have no "mare" in their titles and are found through the
    // artist.
    for (int i = 0; i < 11; ++i)
        for (int k = 0; k < 2; ++k)
            tracce.append({u"Brano %1"_s.arg(k), u"Mare %1"_s.arg(i), u"Disco %1"_s.arg(i)});
    const auto l = libreriaDi(tracce);

    QStringList artisti;
    for (const Artista &a : cercaArtisti(*l, gettoni(u"mar"_s)))
        artisti << a.nome;
    ASSERT_EQ(artisti.size(), massimoArtisti);
    EXPECT_EQ(artisti.mid(0, 3), (QStringList{u"Marco"_s, u"Anna Mare"_s, u"Mare 0"_s})) << "in the library's order";
    EXPECT_FALSE(artisti.contains(u"Senza Copertina")) << "an artist without covers is not listed";

    QStringList album;
    for (const AlbumRef &a : cercaAlbum(*l, gettoni(u"onde anna"_s)))
        album << a->titolo;
    EXPECT_EQ(album, QStringList{u"Onde"_s}) << "title and artist together";
    album.clear();
    for (const AlbumRef &a : cercaAlbum(*l, gettoni(u"mare"_s)))
        album << a->titolo;
    ASSERT_EQ(album.size(), massimoAlbum);
    // The order is that of text, not of numbers: "Disco 10" comes before "Disco 2".
    EXPECT_EQ(album.mid(0, 3), (QStringList{u"Disco 0"_s, u"Disco 1"_s, u"Disco 10"_s})) << "in the library's order";
    EXPECT_EQ(album.last(), u"Mare");
    for (const AlbumRef &a : cercaAlbum(*l, gettoni(u"bruno"_s)))
        EXPECT_GT(a->brani.size(), 1) << "a single track is no album here";

    // contieneTutti would accept everything here, so an empty query must be stopped before it is
    // asked.
    EXPECT_TRUE(cercaArtisti(*l, {}).isEmpty());
    EXPECT_TRUE(cercaAlbum(*l, {}).isEmpty());
}

// On a generated library, the scan over the index gives what scoring every
// track one by one and sorting gives.
TEST(Ricerca, ComeControllareOgniBrano)
{
    const auto l = Libreria::daServer(braniJson::elencoDaJson(generaLibreria({.brani = 4000})), {}, {});
    // The fixed seed picks about one track in five as a favourite, and the same ones on every run.
    std::mt19937 caso(3);
    QSet<QString> preferiti;
    for (const BranoRef &b : l->brani)
        if (caso() % 5 == 0)
            preferiti.insert(b->id);
    // Names taken from the generated library, so that some queries are sure to match. This needs
    // at least 8 artists and 12 albums.
    const QString nome = l->artisti[7].nome;
    const QString album = l->dischi()[11]->titolo;
    // Each query must have at least one token: with none, contieneTutti would put every artist and
    // album in the reference lists while the searches return nothing.
    const QStringList query{u"e"_s,          u"ma"_s,           u"notte"_s,       u"mare notte"_s,      u"ri lo e"_s,
                            nome,            nome + u" "_s + album, album.left(4), u"città"_s,           u"remix fire"_s,
                            u"zzz"_s,        u"a a a"_s,        u"é"_s,           nome.right(3) + u" e"_s,
                            u"citta"_s,      u"CITTA\u0300 e"_s};
    for (const QString &q : query) {
        const QStringList g = gettoni(q);
        std::vector<std::pair<double, qsizetype>> tutti;
        // The score is negated so that an ascending sort puts the highest first and, among equals,
        // the lowest library index: {-100, 5} comes before {-80, 2}, and {-80, 2} before {-80, 9}.
        for (qsizetype i = 0; i < l->brani.size(); ++i)
            if (const double p = punteggio(*l->brani[i], g, preferiti.contains(l->brani[i]->id)); p > 0)
                tutti.push_back({-p, i});
        std::sort(tutti.begin(), tutti.end());
        QList<BranoRef> attesi;
        for (size_t i = 0; i < std::min<size_t>(tutti.size(), massimoBrani); ++i)
            attesi.append(l->brani[tutti[i].second]);
        // Compared as whole lists, so the order among equal scores and the cut at massimoBrani are
        // checked too.
        EXPECT_EQ(cercaBrani(*l, q, preferiti), attesi) << q.toStdString();

        QList<Artista> artisti;
        // Artists and albums are not ranked: the reference is simply the first matches in the
        // library's order, up to the limit.
        for (const Artista &a : l->artisti)
            if (artisti.size() < massimoArtisti && contieneTutti(a.nome, g))
                artisti.append(a);
        const QList<Artista> trovati = cercaArtisti(*l, g);
        // With both end iterators std::equal also checks the lengths, so a missing or extra artist
        // fails.
        EXPECT_TRUE(std::equal(trovati.begin(), trovati.end(), artisti.begin(), artisti.end(),
                               [](const Artista &a, const Artista &b) { return a.chiave == b.chiave; }))
            << q.toStdString();
        QList<AlbumRef> dischi;
        // Joining with a space lets each token match the title or the artist, and none can match
        // across the two, since a token holds no separator.
        for (const AlbumRef &a : l->dischi())
            if (dischi.size() < massimoAlbum && contieneTutti(a->titolo + u" "_s + a->artista, g))
                dischi.append(a);
        EXPECT_EQ(cercaAlbum(*l, g), dischi) << q.toStdString();
    }
}

TEST(Ricerca, IngressiCattivi)
{
    const auto vuota = Libreria::daServer({}, {}, {});
    EXPECT_TRUE(cercaBrani(*vuota, u"mare"_s, {}).isEmpty());
    EXPECT_TRUE(cercaArtisti(*vuota, {u"mare"_s}).isEmpty());
    EXPECT_TRUE(cercaAlbum(*vuota, {u"mare"_s}).isEmpty());

    const QString solitario = QString(QChar(0xD800));
    const auto l = libreriaDi({{u"Mare"_s, u"Anna"_s, u""_s},
                               {u"Onda"_s + solitario, u"Bruno"_s, u""_s},
                               {u"Onda\uFFFD"_s, u"Carla"_s, u""_s}});
    // Two characters are enough at the start of a field; the minimum of three applies only inside
    // a word.
    EXPECT_EQ(titoli(cercaBrani(*libreriaDi({{u"Mare"_s, u"Anna"_s, u""_s}}), u"ma"_s, {})), QStringList{u"Mare"_s});

    EXPECT_TRUE(cercaBrani(*l, QString(1000, u' '), {}).isEmpty());
    // One token longer than any field in the library.
    EXPECT_TRUE(cercaBrani(*l, QString(10000, u'a'), {}).isEmpty());
    QString lunga;
    while (lunga.size() < 10000)
        lunga += u"a e "_s;
    // "a" matches the artist "Anna", but no word in the library starts with "e", and a single
    // letter inside a word counts for nothing, so every track falls to 0.
    EXPECT_TRUE(cercaBrani(*l, lunga, {}).isEmpty());
    QString tutteMare;
    while (tutteMare.size() < 10000)
        tutteMare += u"mare "_s;
    const QList<BranoRef> ripetuta = cercaBrani(*l, tutteMare, {});
    ASSERT_EQ(ripetuta.size(), 1);
    // "mare " is 5 characters long, so the text holds 2000 tokens of 100 points each: repeated
    // tokens are neither merged nor capped.
    EXPECT_DOUBLE_EQ(punteggio(*ripetuta[0], gettoni(tutteMare), false), 100.0 * 2000);

    // A lone surrogate matches itself only, never the replacement character.
    EXPECT_EQ(titoli(cercaBrani(*l, u"onda"_s + solitario, {})), QStringList{u"Onda"_s + solitario});
    EXPECT_EQ(titoli(cercaBrani(*l, u"onda\uFFFD"_s, {})), QStringList{u"Onda\uFFFD"_s});
    // The other half of a pair must not match the stored U+D800, nor the replacement character.
    EXPECT_EQ(cercaBrani(*l, QString(QChar(0xDC00)), {}).size(), 0);
    // A lone surrogate is not a separator: it stays as a token of its own.
    EXPECT_EQ(gettoni(solitario + u" x"_s), (QStringList{solitario, u"x"_s}));
}

} // namespace
