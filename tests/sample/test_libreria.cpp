/*
 * Assembles libraries from decoded tracks and checks how they are grouped, ordered and kept alive.
 * Small JSON texts become tracks through braniJson, and Libreria::daServer joins the server's
 * tracks, the listening statistics and the local tracks into one library whose albums and artists
 * are then inspected. The ordering tests go further: they restate the pairwise rule in a few
 * helper functions and compare it with the library's answer over many orders of arrival. The last
 * group holds on to single tracks, albums or references while libraries are replaced or further
 * requests are made.
 */
#include "sample/libreria.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QList<BranoRef> brani(const char *json)
{
    return braniJson::elencoDaJson(QByteArray(json));
}

// Malformed text gives an empty object here, not an error, so a typing slip in a test shows up as
// missing statistics.
QJsonObject stat(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QStringList titoli(const QList<BranoRef> &elenco)
{
    QStringList r;
    for (const BranoRef &b : elenco)
        r << b->titolo;
    return r;
}

QStringList titoli(const QList<AlbumRef> &elenco)
{
    QStringList r;
    for (const AlbumRef &a : elenco)
        r << a->titolo;
    return r;
}

// Returns the first album with this exact title, or null; callers check the result where a missing
// album would otherwise crash the test.
AlbumRef albumDi(const Libreria &l, const QString &titolo)
{
    for (const AlbumRef &a : l.elencoAlbum)
        if (a->titolo == titolo)
            return a;
    return nullptr;
}

TEST(Libreria, ChiaviDegliAlbum)
{
    struct Caso
    {
        const char *brani;
        qsizetype album;
        const char *perche;
    };
    // Tracks share an album when the trimmed, case-blind album name and the artist agree. The
    // artist is the album artist when given, otherwise the first name of the credit: "anna feat.
    // Bruno" joins "Anna". A blank album name never groups, so tracks 1 and 3 stay apart even with
    // the same title. A credit such as " & " splits into no names, so the whole text is used and
    // differs from the empty one.
    const Caso casi[] = {
        {R"([{"id":"1","album":"Mare","artist":"Anna"},{"id":"2","album":"Mare","artist":"Bruno"}])", 2,
         "same name, two artists, no album artist"},
        {R"([{"id":"1","album":"Mare","artist":"Anna","albumArtist":"Vari"},
             {"id":"2","album":"Mare","artist":"Bruno","albumArtist":"Vari"}])", 1, "one album artist"},
        {R"([{"id":"1","album":" MARE ","artist":"Anna"},{"id":"2","album":"mare","artist":"anna feat. Bruno"}])", 1,
         "case, spaces and the credit's first artist"},
        {R"([{"id":"1","album":"Mare","artist":"Anna"},{"id":"2","album":"Mare","artist":"Anna","path":"/m/2.mp3"}])", 1,
         "a path from the server makes no local track"},
        {R"([{"id":"1","album":"   ","title":"Solo"},{"id":"2","title":"Altro"},{"id":"3","album":"","title":"Solo"}])", 3,
         "blank album names: one album per track"},
        {R"([{"id":"1","album":"A","artist":""},{"id":"2","album":"A","artist":" & "}])", 2,
         "empty split falls back to the whole credit"},
    };
    for (const Caso &c : casi) {
        const auto l = Libreria::daServer(brani(c.brani), {}, {});
        EXPECT_EQ(l->elencoAlbum.size(), c.album) << c.perche;
        // The link must hold both ways: the album a track points to has to list that very track.
        for (const BranoRef &b : l->brani)
            EXPECT_TRUE(b->album()->brani.contains(b)) << c.perche;
    }
}

// Local tracks follow the server's, each group in its own order. An equal album name and artist do
// not merge the two: the local copy gets an album of its own.
TEST(Libreria, LocaliInCoda)
{
    const auto server = brani(R"([{"id":"s1","album":"Mare","artist":"Anna"}])");
    const auto locali = braniJson::elencoDaJson(R"([{"id":"l1","album":"Mare","artist":"Anna","path":"/m/1.flac"}])",
                                                FonteBrani::indiceLocale);
    const auto l = Libreria::daServer(server, {}, locali);
    EXPECT_EQ(l->brani, server + locali);
    EXPECT_EQ(l->locali(), locali);
    EXPECT_NE(l->brani[0]->album(), l->brani[1]->album());
}

// `posizione` is the track number when there is one, otherwise the place in the album counted from
// 1. In the first case the unnumbered "a" and "b" get 1 and 2 and "c" keeps its 3. Numbers are not
// made unique or continuous: two discs give 9 then 1, and two tracks numbered 5 both stay 5.
TEST(Libreria, OrdineENumeriNellAlbum)
{
    struct Caso
    {
        const char *brani;
        QStringList ordine;
        QList<int> posizioni;
    };
    const Caso casi[] = {
        {R"([{"id":"1","album":"A","title":"b"},{"id":"2","album":"A","title":"c","trackNo":3},
             {"id":"3","album":"A","title":"a"}])",
         {u"a"_s, u"b"_s, u"c"_s}, {1, 2, 3}},
        {R"([{"id":"1","album":"A","title":"Uno","trackNo":2},{"id":"2","album":"A","title":"Due","trackNo":1}])",
         {u"Due"_s, u"Uno"_s}, {1, 2}},
        {R"([{"id":"1","album":"A","title":"x","discNo":2,"trackNo":1},{"id":"2","album":"A","title":"y","discNo":1,"trackNo":9}])",
         {u"y"_s, u"x"_s}, {9, 1}},
        {R"([{"id":"1","album":"A","title":"beta"},{"id":"2","album":"A","title":"Alfa"},{"id":"3","album":"A","title":"gamma"}])",
         {u"Alfa"_s, u"beta"_s, u"gamma"_s}, {1, 2, 3}},
        {R"([{"id":"1","album":"A","title":"z","trackNo":5},{"id":"2","album":"A","title":"a","trackNo":5}])",
         {u"a"_s, u"z"_s}, {5, 5}},
    };
    for (const Caso &c : casi) {
        const auto l = Libreria::daServer(brani(c.brani), {}, {});
        ASSERT_EQ(l->elencoAlbum.size(), 1);
        const AlbumRef a = l->elencoAlbum.first();
        EXPECT_EQ(titoli(a->brani), c.ordine) << c.brani;
        QList<int> posizioni;
        for (const BranoRef &b : a->brani)
            posizioni << b->posizione;
        EXPECT_EQ(posizioni, c.posizioni) << c.brani;
    }
}

// The little that decides the order within an album. A number or disc of 0 stands for one that is
// not given.
struct Traccia
{
    QString titolo;
    int numero = 0;
    int disco = 0;
};

// Titles of one album assembled from `tracce` given in this order.
QStringList ordineNellAlbum(const QList<Traccia> &tracce)
{
    // Goes through JSON text so that the tracks take the normal decoding path. The title serves as
    // id too, so titles in `tracce` have to be distinct.
    QJsonArray elenco;
    for (const Traccia &t : tracce)
        elenco.append(QJsonObject{{u"id"_s, t.titolo}, {u"album"_s, u"A"_s}, {u"title"_s, t.titolo},
                                  {u"trackNo"_s, t.numero}, {u"discNo"_s, t.disco}});
    const auto l = Libreria::daServer(braniJson::elencoDaJson(QJsonDocument(elenco).toJson()), {}, {});
    return titoli(l->elencoAlbum.first()->brani);
}

// The pairwise rule: disc, then the numbers when both tracks have one and
// they differ, else the lower-case titles.
bool precede(const Traccia &a, const Traccia &b)
{
    if (a.disco != b.disco)
        return a.disco < b.disco;
    // An unnumbered track has no number to compare, so the pair falls through to the titles, as do
    // two equal numbers. This makes the rule non-transitive: it can run in a circle over three
    // tracks.
    if (a.numero > 0 && b.numero > 0 && a.numero != b.numero)
        return a.numero < b.numero;
    return a.titolo.toLower() < b.titolo.toLower();
}

// Checks all pairs, not just neighbours: as the rule is not transitive, neighbours in the right
// order do not prove that tracks further apart are.
bool rispettaLaRegola(const QList<Traccia> &ordine)
{
    for (qsizetype i = 0; i < ordine.size(); ++i)
        for (qsizetype j = i + 1; j < ordine.size(); ++j)
            if (precede(ordine[j], ordine[i]))
                return false;
    return true;
}

TEST(Libreria, OrdineDiBraniNumeratiENonNumerati)
{
    struct Caso
    {
        QList<Traccia> tracce;
        QStringList ordine;
    };
    // In the second row "c" (1) goes before "b" (2) by number, while "a" and "d" find their places
    // by title. In the third the equal numbers leave it all to the titles. The last row shows that
    // letters compare by character code after lower-casing, not by language: "ä" and "ü" come
    // after "z", and "zeta" before "zz".
    const Caso casi[] = {
        {{{u"b"_s}, {u"c"_s, 3}, {u"a"_s}}, {u"a"_s, u"b"_s, u"c"_s}},
        {{{u"d"_s}, {u"b"_s, 2}, {u"a"_s}, {u"c"_s, 1}}, {u"a"_s, u"c"_s, u"b"_s, u"d"_s}},
        {{{u"z"_s, 5}, {u"m"_s}, {u"a"_s, 5}}, {u"a"_s, u"m"_s, u"z"_s}},
        {{{u"C"_s, 2}, {u"B"_s}, {u"a"_s}}, {u"a"_s, u"B"_s, u"C"_s}},
        {{{u"x"_s, 0, 2}, {u"y"_s, 5, 1}, {u"a"_s, 1, 2}}, {u"y"_s, u"a"_s, u"x"_s}},
        {{{u"e"_s, 4}, {u"f"_s}, {u"d"_s, 3}, {u"a"_s}, {u"b"_s, 1}}, {u"a"_s, u"b"_s, u"d"_s, u"e"_s, u"f"_s}},
        {{{u"Über"_s}, {u"ähnlich"_s}, {u"Zeta"_s}, {u"ZZ"_s, 2}}, {u"Zeta"_s, u"ZZ"_s, u"ähnlich"_s, u"Über"_s}},
    };
    for (const Caso &c : casi) {
        QList<Traccia> tracce = c.tracce;
        // next_permutation visits all the orders only when it starts from the sorted one. The five
        // tracks of the longest row give 120 arrivals.
        std::sort(tracce.begin(), tracce.end(), [](const Traccia &a, const Traccia &b) { return a.titolo < b.titolo; });
        do // every order of arrival gives the same album order
            EXPECT_EQ(ordineNellAlbum(tracce), c.ordine);
        while (std::next_permutation(tracce.begin(), tracce.end(),
                                     [](const Traccia &a, const Traccia &b) { return a.titolo < b.titolo; }));
    }
}

// Random mixes of numbered and unnumbered tracks, some with orders the rule
// cannot satisfy (a numbered pair against an unnumbered track between them):
// the album order never depends on the order of arrival, and it keeps the
// rule whenever some order can.
TEST(Libreria, OrdineNellAlbumStabileEFedeleAllaRegola)
{
    // A fixed seed, so that a failing mix comes up again on the next run of the same build.
    std::mt19937 caso(7);
    const auto perTitolo = [](const Traccia &a, const Traccia &b) { return a.titolo < b.titolo; };
    for (int prova = 0; prova < 300; ++prova) {
        QList<Traccia> tracce;
        const int n = std::uniform_int_distribution<int>(2, 6)(caso);
        // Titles run from "a" and are distinct. Numbers go from 0 to 3, so some tracks have none
        // and some share one; discs are 0 or 1.
        for (int i = 0; i < n; ++i)
            tracce.append({QString(QChar(u'a' + i)), std::uniform_int_distribution<int>(0, 3)(caso),
                           std::uniform_int_distribution<int>(0, 1)(caso)});
        std::shuffle(tracce.begin(), tracce.end(), caso);
        const QStringList ordine = ordineNellAlbum(tracce);
        // The reversed arrival is compared with the first one before anything is known about the
        // rule, so stability is checked for mixes with no valid order as well.
        QList<Traccia> arrivo = tracce;
        std::reverse(arrivo.begin(), arrivo.end());
        EXPECT_EQ(ordineNellAlbum(arrivo), ordine);

        std::sort(arrivo.begin(), arrivo.end(), perTitolo);
        // Searches for one order that meets the rule, trying at most 720 for six tracks. The sort
        // above makes the search complete.
        bool possibile = false;
        do
            possibile = rispettaLaRegola(arrivo);
        while (!possibile && std::next_permutation(arrivo.begin(), arrivo.end(), perTitolo));
        // Some mixes have no valid order. Take "a" numbered 2, "b" unnumbered and "c" numbered 1
        // on one disc: "a" precedes "b" and "b" precedes "c" by title, yet "c" precedes "a" by
        // number.
        if (!possibile)
            continue;
        QList<Traccia> risultato;
        // The album gives back titles alone, so each is matched to its track to recover the number
        // and disc that the rule needs; distinct titles make the match certain.
        for (const QString &t : ordine)
            risultato.append(*std::find_if(tracce.begin(), tracce.end(), [&](const Traccia &x) { return x.titolo == t; }));
        EXPECT_TRUE(rispettaLaRegola(risultato)) << ordine.join(u' ').toStdString();
    }
}

TEST(Libreria, TitoloAnnoCopertinaEArtistaDellAlbum)
{
    // The three "Mare" tracks arrive as b, a, c but are numbered 2, 1, 3, so values picked by
    // arrival and by album order can be told apart. "Porto" has an album artist and no cover, and
    // the last track has no album name.
    const auto l = Libreria::daServer(brani(R"([
        {"id":"1","album":" Mare ","title":"b","artist":"Anna feat. Bruno","year":1999,"trackNo":2,"cover":"c2"},
        {"id":"2","album":"Mare","title":"a","artist":"Anna","year":"2001","trackNo":1},
        {"id":"3","album":"Mare","title":"c","artist":"Anna","trackNo":3,"cover":"c3"},
        {"id":"4","album":"Porto","title":"p","artist":"Bruno & Carla","albumArtist":"Dario"},
        {"id":"5","title":"Solo","artist":"Elsa","year":2010}])"),
                                      {}, {});
    const AlbumRef mare = albumDi(*l, u"Mare"_s);
    ASSERT_TRUE(mare);
    // 2001 wins over 1999, and a track without a year does not clear it.
    EXPECT_EQ(mare->anno, u"2001");
    // In album order "a" comes first but has no cover, so the cover of "b" is taken and not that
    // of "c".
    EXPECT_EQ(mare->copertina, u"c2") << "the first track in album order that has one";
    EXPECT_EQ(mare->artista, u"Anna");
    EXPECT_EQ(mare->durataTotale(), 0);
    EXPECT_EQ(albumDi(*l, u"Porto"_s)->artista, u"Dario");
    EXPECT_TRUE(albumDi(*l, u"Porto"_s)->copertina.isEmpty());
    const AlbumRef solo = albumDi(*l, u"Solo"_s);
    ASSERT_TRUE(solo);
    // A track without an album name still gets an album, titled after the track and carrying its
    // year.
    EXPECT_EQ(solo->anno, u"2010");
    EXPECT_EQ(titoli(l->elencoAlbum), (QStringList{u"Mare"_s, u"Porto"_s, u"Solo"_s}));
    // The two albums holding a single track are left out; "Mare" has three.
    EXPECT_EQ(titoli(l->dischi()), (QStringList{u"Mare"_s}));

    const auto anni = Libreria::daServer(brani(R"([{"id":"1","album":"A","year":"2009"},{"id":"2","album":"A","year":"2019"},
                                                  {"id":"3","album":"A","year":""}])"),
                                         {}, {});
    EXPECT_EQ(anni->elencoAlbum.first()->anno, u"2019");
}

TEST(Libreria, ArtistiRecentiETop)
{
    // The second argument is the statistics object. Its lists are deliberately dirty: unknown ids,
    // repeated entries and elements that are not objects, or whose id is a number.
    const auto l = Libreria::daServer(brani(R"([
        {"id":"1","title":"a","artist":"Anna","cover":"ca"},
        {"id":"2","title":"b","artist":"anna feat. Bruno"},
        {"id":"3","title":"c","artist":"Carla","cover":"cc"},
        {"id":"4","title":"d","artist":"Bruno","albumArtist":"Carla"},
        {"id":"5","title":"e","artist":"Dario"},
        {"id":"6","title":"f","artist":"Anna"}])"),
                                      stat(R"({"recent":[{"id":"3"},{"id":"x"},"1",{"id":"3"},{"id":"1"},{"id":6}],
                                               "topArtists":[{"name":"CARLA"},{"name":"Dario"},{"name":"carla"},3,{"name":"Bruno"}]})"),
                                      {});
    QStringList nomi, copertine;
    for (const Artista &a : l->artisti) {
        nomi << a.nome;
        copertine << a.copertina;
    }
    // Anna 3 tracks, Carla 1; Bruno has no cover (album artist does not count), Dario neither.
    EXPECT_EQ(nomi, (QStringList{u"Anna"_s, u"Carla"_s}));
    EXPECT_EQ(copertine, (QStringList{u"ca"_s, u"cc"_s}));
    EXPECT_EQ(l->artisti.first().chiave, u"anna");
    // "x" is unknown, "1" is a bare text and 6 is a number, so they are skipped, and the second
    // "3" is dropped. What remains keeps the order of the statistics: "c", then "a".
    EXPECT_EQ(titoli(l->recenti), (QStringList{u"c"_s, u"a"_s}));
    QStringList top;
    for (const Artista &a : l->artistiTop)
        top << a.chiave;
    // Names match whatever their case. Dario and Bruno have no cover and are left out, but the
    // repeated Carla stays, unlike a repeated recent track.
    EXPECT_EQ(top, (QStringList{u"carla"_s, u"carla"_s}));

    // Guests count: "b" is credited to "anna feat. Bruno" and belongs to both artists.
    EXPECT_EQ(titoli(l->braniDi(u"ANNA"_s)), (QStringList{u"a"_s, u"b"_s, u"f"_s}));
    // Comparing addresses shows that both spellings get the same stored list, not two equal ones.
    EXPECT_EQ(&l->braniDi(u"anna"_s), &l->braniDi(u"Anna"_s)) << "remembered per lower-case name";
    EXPECT_EQ(titoli(l->braniDi(u"Ann"_s)), QStringList()) << "whole artists only";
    // An album counts for its album artist too: "d" is sung by Bruno but filed under Carla.
    EXPECT_EQ(titoli(l->albumDi(u"carla"_s)), (QStringList{u"c"_s, u"d"_s}));

    // Statistics of the wrong shape, a null or an object where a list belongs, give empty lists
    // and no error.
    const auto vuota = Libreria::daServer({}, stat(R"({"recent":null,"topArtists":{}})"), {});
    EXPECT_TRUE(vuota->recenti.isEmpty() && vuota->artistiTop.isEmpty() && vuota->artisti.isEmpty());
}

TEST(Libreria, PerArrivo)
{
    const auto l = Libreria::daServer(brani(R"([
        {"id":"1","album":"Vecchio","addedAt":100},{"id":"2","album":"Vecchio","addedAt":300},
        {"id":"3","album":"Nuovo","addedAt":200},{"id":"4","album":"Nuovissimo","addedAt":400},
        {"id":"5","album":"Senza"}])"),
                                      {}, {});
    // An album is dated by its newest track: "Vecchio" has 100 and 300, so it comes before "Nuovo"
    // with 200. "Senza" has no date and is left out instead of being put last.
    EXPECT_EQ(titoli(l->perArrivo()), (QStringList{u"Nuovissimo"_s, u"Vecchio"_s, u"Nuovo"_s}));
    EXPECT_TRUE(Libreria::daServer(brani(R"([{"id":"1","album":"A"}])"), {}, {})->perArrivo().isEmpty());
}

// The library is gone when the inner block ends, yet the held track must still reach its album and
// read its fields.
TEST(Libreria, IlBranoSopravviveAllaSuaLibreria)
{
    BranoRef tenuto;
    {
        const auto l = Libreria::daServer(brani(R"([{"id":"1","album":"Mare","title":"a","cover":"c"}])"), {}, {});
        tenuto = l->brani.first();
    }
    ASSERT_TRUE(tenuto->album());
    EXPECT_EQ(tenuto->album()->titolo, u"Mare");
    EXPECT_EQ(tenuto->album()->copertina, u"c");
}

// A queue or a page keeps what it holds whole after a reload or a change of
// the local folders (which assembles the same decoded tracks again).
TEST(Libreria, AlbumEBraniTenutiRestanoInteriDopoLaSostituzione)
{
    const QList<BranoRef> server = brani(R"([{"id":"1","album":"Mare","title":"a","trackNo":1,"durationSecs":60},
                                             {"id":"2","album":"Mare","title":"b","trackNo":2,"durationSecs":30},
                                             {"id":"3","album":"Porto","title":"p"}])");
    // Both libraries are assembled from the same decoded list, and the second must not redirect
    // the tracks of the first. Dropping both afterwards leaves only the references held by the
    // test to keep the data alive.
    auto prima = Libreria::daServer(server, {}, {});
    const AlbumRef albumTenuto = albumDi(*prima, u"Mare"_s);
    const BranoRef branoTenuto = prima->brani[1];
    const AlbumRef porto = albumDi(*prima, u"Porto"_s);
    auto seconda = Libreria::daServer(server, {}, {});
    // The second library has an album object of its own, complete with both tracks; it neither
    // shares nor empties the held one.
    EXPECT_NE(seconda->brani[1]->album(), albumTenuto);
    EXPECT_EQ(seconda->brani[1]->album()->brani.size(), 2);
    prima.reset();
    seconda.reset();

    ASSERT_TRUE(albumTenuto);
    EXPECT_EQ(titoli(albumTenuto->brani), (QStringList{u"a"_s, u"b"_s}));
    // 60 + 30 seconds, read after both libraries are gone: the held album still owns its tracks.
    EXPECT_EQ(albumTenuto->durataTotale(), 90);
    EXPECT_EQ(branoTenuto->album(), albumTenuto) << "a held track reads the album of its own library";
    EXPECT_EQ(titoli(branoTenuto->album()->brani), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(branoTenuto->posizione, 2);
    for (const BranoRef &b : albumTenuto->brani)
        EXPECT_EQ(b->album(), albumTenuto);
    EXPECT_EQ(titoli(porto->brani), QStringList{u"p"_s});
}

// Here nothing but one track is held. It must keep alive its album and, through that, the sibling
// that the test never held.
TEST(Libreria, UnBranoTenutoTieneIlSuoAlbum)
{
    BranoRef tenuto;
    {
        const auto l = Libreria::daServer(brani(R"([{"id":"1","album":"Mare","title":"a"},{"id":"2","album":"Mare","title":"b"}])"),
                                          {}, {});
        tenuto = l->elencoAlbum.first()->brani.last();
    }
    EXPECT_EQ(tenuto->titolo, u"b");
    EXPECT_EQ(titoli(tenuto->album()->brani), (QStringList{u"a"_s, u"b"_s}));
}

// braniDi returns a reference, so its stored lists must not move when others are added. Five
// hundred new names make the store grow while `anna` is still in use, and the final address check
// shows that the list was not rebuilt elsewhere.
TEST(Libreria, BraniDiRestaValidoDopoAltreRichieste)
{
    const auto l = Libreria::daServer(brani(R"([{"id":"1","title":"a","artist":"Anna"},{"id":"2","title":"b","artist":"Anna & Bruno"}])"),
                                      {}, {});
    const QList<BranoRef> &anna = l->braniDi(u"Anna"_s);
    for (int i = 0; i < 500; ++i)
        l->braniDi(u"artista %1"_s.arg(i));
    EXPECT_EQ(titoli(anna), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(&anna, &l->braniDi(u"anna"_s));
}

// With a repeated id, lookups by id find the later track. The recent list resolves its ids the
// same way, and so shows "secondo" once.
TEST(Libreria, IdRipetutoVinceLUltimo)
{
    const auto l = Libreria::daServer(brani(R"([{"id":"1","title":"primo"},{"id":"1","title":"secondo"}])"),
                                      stat(R"({"recent":[{"id":"1"}]})"), {});
    EXPECT_EQ(l->perId().value(u"1"_s)->titolo, u"secondo");
    EXPECT_EQ(titoli(l->recenti), QStringList{u"secondo"_s});
}

} // namespace
