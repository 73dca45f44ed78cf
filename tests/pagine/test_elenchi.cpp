/*
 * Checks the lists behind the song, genre, playlist, favourites, download, album and artist pages:
 * their order, their headings and how they follow changes. Small libraries are built from short
 * literal rows, and a track's id is its position counted from 1, which is how later cases name
 * favourites, playlist entries and downloads. The first tests mostly call functions that compute a
 * result from a library or a list. The later ones drive list models through a test state and count
 * Qt signals, so the spies are created after the first fill and see only the change under test.
 */
#include "stato_di_prova.h"
#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "pagine/elenchi_qml.h"
#include "pagine/elenco.h"
#include "pagine/fonte_elenco.h"
#include "pagine/ordini_anticipati.h"
#include "pagine/pagina_album.h"
#include "pagine/pagina_artista.h"
#include "pagine/scarica.h"
#include "sample/libreria.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QAbstractItemModelTester>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows are written as positional initialisers, so the order of the fields matters: a new one
// belongs at the end, with a default, or existing rows change meaning.
struct Dati
{
    const char *titolo;
    const char *artista = "Anna";
    int secondi = 180;
    const char *album = "";
    const char *formato = "mp3";
    const char *genere = "";
    const char *anno = "";
    bool locale = false;
};

// The number n becomes the id and also makes the cover address unique. Only a local track gets a
// path.
BranoRef brano(const Dati &d, int n)
{
    auto b = std::make_shared<Brano>();
    b->id = QString::number(n);
    b->titolo = QString::fromUtf8(d.titolo);
    b->artista = QString::fromUtf8(d.artista);
    b->durataSecondi = d.secondi;
    b->nomeAlbum = QString::fromUtf8(d.album);
    b->formato = QString::fromUtf8(d.formato);
    b->genere = QString::fromUtf8(d.genere);
    b->anno = QString::fromUtf8(d.anno);
    b->copertina = u"http://127.0.0.1:9/%1.jpg"_s.arg(n); // artists without a picture are not listed
    if (d.locale)
        b->percorso = u"/musica/%1.flac"_s.arg(n);
    return b;
}

// The counter is raised before use, so the first row has id "1"; the ids in favourites and
// download sets below rely on this.
QList<BranoRef> brani(std::initializer_list<Dati> dati)
{
    QList<BranoRef> r;
    int n = 0;
    for (const Dati &d : dati)
        r << brano(d, ++n);
    return r;
}

std::shared_ptr<const Libreria> libreria(const QList<BranoRef> &elenco)
{
    return Libreria::daServer(elenco, {}, {});
}

QStringList titoli(const QList<BranoRef> &elenco)
{
    QStringList r;
    for (const BranoRef &b : elenco)
        r << b->titolo;
    return r;
}

// Finds the first album with exactly this title, or returns null.
AlbumRef album(const Libreria &l, const QString &titolo)
{
    for (const AlbumRef &a : l.elencoAlbum)
        if (a->titolo == titolo)
            return a;
    return nullptr;
}

} // namespace

TEST(Elenchi, SottotitoloConNumeroEDurata)
{
    struct Caso
    {
        QList<BranoRef> brani;
        QString atteso;
    };
    // The seconds are added up first and then split: 3000 + 900 = 3900 s is 65 minutes, so 1 h 5
    // min. Leftover seconds are dropped, so 59 s reads 0 min, and an empty list has no duration
    // part.
    const Caso casi[] = {
        {{}, u"0 brani"_s},
        {brani({{"a", "x", 200}}), u"1 brano · 3 min"_s},
        {brani({{"a", "x", 3000}, {"b", "x", 900}}), u"2 brani · 1 h 5 min"_s},
        {brani({{"a", "x", 59}}), u"1 brano · 0 min"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(elenco::sottotitolo(c.brani), c.atteso);
}

TEST(Elenchi, OrdiniSenzaMaiuscole)
{
    const auto l = libreria(brani({{"banana", "zeta"}, {"Albicocca", "Beta"}, {"arancia", "alfa"}, {"Ciliegia", "beta"},
                                   {"ápice", "Ömer"}}));
    EXPECT_EQ(titoli(elenco::braniPerTitolo(*l)),
              (QStringList{u"Albicocca"_s, u"arancia"_s, u"banana"_s, u"Ciliegia"_s, u"ápice"_s}))
        << "lower case, then code units: accented letters come after z";
    // The addresses are compared, not the contents: both calls must hand back the same stored list
    // instead of sorting again.
    EXPECT_EQ(&elenco::braniPerTitolo(*l), &elenco::braniPerTitolo(*l)) << "sorted once per library";
    EXPECT_EQ(titoli(elenco::perArtista(l->brani)),
              (QStringList{u"arancia"_s, u"Albicocca"_s, u"Ciliegia"_s, u"banana"_s, u"ápice"_s}))
        << "equal lower-case artists keep the library's order";
    // Four of the titles share "ball", so comparing only the first four letters would leave
    // "ballo" ahead of "Ballata", as in the input. A key that begins another sorts before it.
    const auto lunghi = libreria(brani({{"ballo", "x"}, {"Ballata", "x"}, {"BALL", "x"}, {"balla", "x"}, {"bal", "x"}}));
    EXPECT_EQ(titoli(elenco::braniPerTitolo(*lunghi)),
              (QStringList{u"bal"_s, u"BALL"_s, u"balla"_s, u"Ballata"_s, u"ballo"_s}))
        << "keys alike in their first letters, and keys that begin others";
    // The titles are alike apart from case, so the artists serve as markers of the original
    // position: a, b, c, e, f must stay in that order behind "Alba".
    const auto doppi = libreria(brani({{"Pioggia", "a"}, {"pioggia", "b"}, {"Pioggia", "c"}, {"Alba", "d"},
                                       {"Pioggia", "e"}, {"PIOGGIA", "f"}}));
    QStringList artisti;
    for (const BranoRef &b : elenco::braniPerTitolo(*doppi))
        artisti << b->artista;
    EXPECT_EQ(artisti, (QStringList{u"d"_s, u"a"_s, u"b"_s, u"c"_s, u"e"_s, u"f"_s}))
        << "the same title, in any case, keeps the library's order";
}

TEST(Elenchi, GenerePerFamigliaEArtista)
{
    const auto l = libreria(brani({{"uno", "Zoe", 1, "", "mp3", "Hip-Hop"},
                                   {"due", "anna", 1, "", "mp3", "rap / trap"},
                                   {"tre", "Bea", 1, "", "mp3", "Rock"},
                                   {"quattro", "Carlo", 1, "", "mp3", ""},
                                   {"cinque", "Dino", 1, "", "mp3", "Soundtrack"}}));
    // "Hip-Hop" and "rap / trap" fall in the same family, and its tracks are sorted by artist
    // regardless of case: anna before Zoe.
    EXPECT_EQ(titoli(elenco::braniDelGenere(*l, u"urban"_s)), (QStringList{u"due"_s, u"uno"_s}));
    EXPECT_EQ(titoli(elenco::braniDelGenere(*l, u"rock"_s)), QStringList{u"tre"_s});
    EXPECT_TRUE(elenco::braniDelGenere(*l, u"folk"_s).isEmpty());
    // An unknown key gives an empty list; the track without a genre is not returned for it.
    EXPECT_TRUE(elenco::braniDelGenere(*l, u"nessuna"_s).isEmpty());
}

TEST(Elenchi, ScaricatiESottotitolo)
{
    const auto l = libreria(brani({{"uno", "Zoe"}, {"due", "anna"}, {"tre", "Bea"}}));
    EXPECT_EQ(titoli(elenco::scaricati(*l, {u"1"_s, u"2"_s, u"99"_s})), (QStringList{u"due"_s, u"uno"_s}))
        << "by artist; an id the library does not know is not a row";
    EXPECT_TRUE(elenco::scaricati(*l, {}).isEmpty());

    struct Caso
    {
        qsizetype numero;
        qint64 byte;
        int inArrivo;
        QString atteso;
    };
    // Sizes step by 1024: 1536 bytes are 1.5 kB, shown as a whole 2, while gigabytes keep one
    // decimal. A size or an arriving count of zero drops its part of the text. The 3LL keeps the
    // product in 64 bits, as 3 × 1024³ does not fit in a 32-bit int.
    const Caso casi[] = {
        {0, 0, 0, u"0 brani"_s},
        {1, 1536, 0, u"1 brano · 2 kB"_s},
        {3, 0, 2, u"3 brani · ne arrivano altri 2"_s},
        {2, 3LL * 1024 * 1024 * 1024 / 2, 1, u"2 brani · 1,5 GB · ne arrivano altri 1"_s},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(elenco::sottotitoloScaricati(c.numero, c.byte, c.inArrivo), c.atteso);
}

TEST(Elenchi, InfoEPiedeDellAlbum)
{
    const auto l = libreria(brani({{"solo", "Anna", 200, "Singolo"},
                                   {"a", "Bruno", 3000, "Tutto flac", "flac", "", "2021"},
                                   {"b", "Bruno", 900, "Tutto flac", "flac", "", "2021"},
                                   {"c", "Carla", 60, "Misto", "flac", "", "1999"},
                                   {"d", "Carla", 60, "Misto", "mp3", "", "1999"},
                                   {"e", "Dario", 60, "Maiuscolo", "FLAC"},
                                   {"f", "Dario", 60, "Maiuscolo", "FLAC"}}));
    struct Caso
    {
        QString album, info, piede;
    };
    // One track makes a "Singolo". "Lossless" needs flac on all tracks, so the mixed album lacks
    // it, and the comparison respects case, so "FLAC" does not count. A missing year disappears
    // from the info line but leaves its two surrounding spaces in the footer.
    const Caso casi[] = {
        {u"Singolo"_s, u"Singolo"_s, u"1 brano, 3 min\n©  Anna"_s},
        {u"Tutto flac"_s, u"Album · 2021 · Lossless"_s, u"2 brani, 1 h 5 min\n© 2021 Bruno"_s},
        {u"Misto"_s, u"Album · 1999"_s, u"2 brani, 2 min\n© 1999 Carla"_s},
        {u"Maiuscolo"_s, u"Album"_s, u"2 brani, 2 min\n©  Dario"_s},
    };
    for (const Caso &c : casi) {
        const AlbumRef a = album(*l, c.album);
        // ASSERT leaves the test here, before a null album would be dereferenced below.
        ASSERT_TRUE(a) << c.album.toStdString();
        EXPECT_EQ(paginaAlbum::info(*a), c.info);
        EXPECT_EQ(paginaAlbum::piede(*a), c.piede);
    }
}

TEST(Elenchi, ArtistaDellAlbum)
{
    // "Anna" has the most tracks, so she comes first among the artists.
    const auto l = libreria(brani({{"a", "Anna", 1, "Mare"}, {"b", "Anna", 1, "Mare"}, {"c", "Bruno & Anna", 1, "Duo"},
                                   {"d", "Carla", 1, "Sola"}}));
    // This album comes from the library with its tracks and resolves to Bruno, although Anna is
    // credited too and ranks higher. The hand-made album below has nothing but a credit line.
    EXPECT_EQ(paginaAlbum::artista(*album(*l, u"Duo"_s), *l)->nome, u"Bruno"_s);

    auto coppia = std::make_shared<Album>();
    coppia->artista = u"Carla & ANNA"_s;
    // The credit is matched regardless of case: "ANNA" finds the artist named Anna.
    const auto prima = paginaAlbum::artista(*coppia, *l);
    ASSERT_TRUE(prima);
    EXPECT_EQ(prima->nome, u"Anna"_s) << "the library's order decides, not the credit's";

    // A credit that matches no artist in the library gives null.
    auto estraneo = std::make_shared<Album>();
    estraneo->artista = u"Nessuno"_s;
    EXPECT_FALSE(paginaAlbum::artista(*estraneo, *l));
}

TEST(Elenchi, PaginaArtista)
{
    QList<BranoRef> elenco;
    // Tracks 1 to 3 go to "Piccolo", 4 to 9 to "Grande" and 10 to "Unico". The albums are expected
    // in a different order from the one the tracks arrive in.
    for (int i = 1; i <= 10; ++i)
        elenco << brano({"t", "Dieci", 1, i <= 3 ? "Piccolo" : i <= 9 ? "Grande" : "Unico"}, i);
    // A track by someone else, which must not enter the count of 10 below.
    elenco << brano({"altro", "Altri", 1, "Altro"}, 11);
    const auto l = libreria(elenco);

    DatiArtista dati;
    dati.impostaLibreria(LibreriaQml(l));
    dati.impostaArtista(Elenchi::artistaDi(LibreriaQml(l), u"dieci"_s));
    EXPECT_EQ(dati.elenco()->count(), 10);
    // The popular tracks stop at 6 even though the artist has 10; an artist with fewer shows them
    // all, as the single track further down does.
    EXPECT_EQ(dati.numeroPopolari(), 6);
    QStringList album;
    for (const QVariant &v : dati.album())
        album << v.value<AlbumQml>().titolo();
    EXPECT_EQ(album, (QStringList{u"Grande"_s, u"Piccolo"_s, u"Unico"_s}));

    // The same object is switched to another artist, so its numbers must be worked out again and
    // not kept from the first.
    dati.impostaArtista(Elenchi::artistaDi(LibreriaQml(l), u"altri"_s));
    EXPECT_EQ(dati.numeroPopolari(), 1);
    EXPECT_FALSE(Elenchi::artistaDi(LibreriaQml(l), u"Dieci"_s).valido()) << "keys are lower case";
}

TEST(Elenchi, AspettoDelPulsanteScarica)
{
    struct Caso
    {
        scarica::Conteggio conteggio;
        bool inLinea;
        bool visibile, completo, abilitato, anello;
        double frazione;
        QString icona, suggerimento;
    };
    // The counts are total, downloaded and queued. No tracks hides the button and is not
    // "complete", although 0 equals 0. Offline, downloading is disabled but removing a complete
    // set is still allowed. The fraction is downloaded over total, 1 / 4 = 0.25, but with a queue
    // and nothing done yet it is 0.04, so the ring is not empty. The ring appears while something
    // is queued.
    const Caso casi[] = {
        {{0, 0, 0}, true, false, false, false, false, 0, {}, {}},
        {{4, 4, 0}, false, true, true, true, false, 1, u"spunta"_s, u"Scaricato: tocca per togliere"_s},
        {{4, 1, 0}, true, true, false, true, false, 0.25, u"freccia-giu"_s, u"Scarica per ascoltare senza rete"_s},
        {{4, 1, 2}, false, true, false, false, true, 0.25, u"freccia-giu"_s, u"Scarico 1 di 4"_s},
        {{100, 0, 1}, true, true, false, true, true, 0.04, u"freccia-giu"_s, u"Scarico 0 di 100"_s},
    };
    for (const Caso &c : casi) {
        const scarica::Aspetto a = scarica::aspetto(c.conteggio, c.inLinea);
        EXPECT_EQ(a.visibile, c.visibile);
        EXPECT_EQ(a.completo, c.completo);
        EXPECT_EQ(a.abilitato, c.abilitato);
        EXPECT_EQ(a.anello, c.anello);
        EXPECT_DOUBLE_EQ(a.frazione, c.frazione);
        EXPECT_EQ(a.icona, c.icona);
        EXPECT_EQ(a.suggerimento, c.suggerimento);
    }
    EXPECT_EQ(scarica::titoloConferma(12), u"Togliere i 12 brani scaricati?"_s);

    const auto elenco = brani({{"a"}, {"b"}, {"c", "Anna", 1, "", "flac", "", "", true}, {"d"}});
    // Track 3 is local and is ignored even though its id is in the downloaded set. That leaves 1,
    // 2 and 4: one downloaded, one queued, one neither.
    const scarica::Conteggio c = scarica::conta(elenco, {u"1"_s, u"3"_s}, {u"2"_s});
    EXPECT_EQ(c.numero, 3) << "local files are not counted";
    EXPECT_EQ(c.scaricati, 1);
    EXPECT_EQ(c.inFila, 1);
    EXPECT_EQ(scarica::contati(elenco).size(), 3);
    EXPECT_TRUE(scarica::contati(brani({{"x", "A", 1, "", "mp3", "", "", true}})).isEmpty());
}

namespace {

struct Negozio : StatoDiProva
{
    InLinea inLinea;
    QNetworkAccessManager http;
    // Built from the two members above, which must therefore be declared first; members are
    // destroyed in reverse, so the archive goes before what it was given.
    Archivio scaricati{dir.filePath(u"dati"_s), inLinea, http};
};

} // namespace

// Only the rows that differ change, so a view keeps its place.
TEST(Elenchi, ElencoCambiaSoloLeRigheDiverse)
{
    const QList<BranoRef> b = brani({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    struct Caso
    {
        QList<qsizetype> prima, dopo;
        // Counts of signals, not of rows: one signal covers a run of adjacent rows.
        int tolte, aggiunte; // blocks
    };
    // The counts are those of keeping the common start and the common end and replacing what lies
    // between as one block. From 0,0,1 to 0,1 the start keeps 0 and the end keeps 1, so one row
    // goes. From 1,2 to 0,1,2,3 neither end matches, so all rows are replaced although 1 and 2
    // occur in both.
    const Caso casi[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}, 0, 0}, {{0, 1, 2, 3}, {0, 2, 3}, 1, 0},    {{0, 1, 2}, {0, 1, 4, 2}, 0, 1},
        {{0, 1, 2}, {0, 3, 2}, 1, 1},       {{0, 1, 2}, {}, 1, 0},              {{}, {2, 1}, 0, 1},
        {{0, 0, 1}, {0, 1}, 1, 0},          {{0, 1, 2, 3}, {3, 2, 1, 0}, 1, 1}, {{1, 2}, {0, 1, 2, 3}, 1, 1},
    };
    const auto scelti = [&](const QList<qsizetype> &indici) {
        QList<BranoRef> r;
        for (const qsizetype i : indici)
            r.append(b[i]);
        return r;
    };
    for (const Caso &c : casi) {
        ElencoBrani elenco;
        elenco.imposta(scelti(c.prima));
        // The tester checks the model's signals and indexes during the change and aborts on a
        // breach. It is attached after the first fill, like the spies.
        QAbstractItemModelTester tester(&elenco, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy tolte(&elenco, &QAbstractItemModel::rowsRemoved);
        QSignalSpy aggiunte(&elenco, &QAbstractItemModel::rowsInserted);
        QSignalSpy azzeramenti(&elenco, &QAbstractItemModel::modelReset);
        QSignalSpy numero(&elenco, &ElencoBrani::countChanged);
        elenco.imposta(scelti(c.dopo));
        EXPECT_EQ(elenco.brani(), scelti(c.dopo));
        EXPECT_EQ(tolte.size(), c.tolte) << c.prima.size() << " → " << c.dopo.size();
        EXPECT_EQ(aggiunte.size(), c.aggiunte) << c.prima.size() << " → " << c.dopo.size();
        EXPECT_EQ(azzeramenti.size(), 0) << c.prima.size() << " → " << c.dopo.size();
        // The count is announced once per change of size, not once per block: going from 1,2 to
        // 0,1,2,3 removes and inserts but signals once, and swapping one row for another does not
        // signal at all.
        EXPECT_EQ(numero.size(), c.prima.size() == c.dopo.size() ? 0 : 1);
    }
}

TEST(Elenchi, FonteCheSegueLoStato)
{
    Negozio n;
    const QList<BranoRef> tre = brani({{"uno"}, {"due"}, {"tre"}});
    // The first and third tracks get covers that are easy to recognise; the second keeps the one
    // made by brano.
    tre[0]->copertina = u"c1"_s;
    tre[2]->copertina = u"c3"_s;
    const auto l = libreria(tre);
    auto lista = std::make_shared<Playlist>();
    lista->id = u"p1"_s;
    lista->titolo = u"Viaggio"_s;
    // The playlist's order differs from the library's, and "99" belongs to no track.
    lista->brani = {u"3"_s, u"99"_s, u"1"_s};
    // Favourites are passed oldest first: 1, 3, 2 must be shown as 2, 3, 1.
    n.stato.imposta(nullptr, l, {u"1"_s, u"3"_s, u"2"_s}, {lista});

    FonteElenco preferiti;
    preferiti.impostaTipo(FonteElenco::Tipo::Preferiti);
    preferiti.impostaStato(&n.stato);
    EXPECT_EQ(preferiti.titolo(), u"Preferiti"_s);
    EXPECT_EQ(titoli(preferiti.elenco()->brani()), (QStringList{u"due"_s, u"tre"_s, u"uno"_s}))
        << "the most recently added first";
    const QString figuraDue = *tre[1]->copertina;
    EXPECT_EQ(preferiti.figure(), (QStringList{figuraDue, u"c3"_s, u"c1"_s}));
    {
        QSignalSpy tolte(preferiti.elenco(), &QAbstractItemModel::rowsRemoved);
        n.stato.imposta(nullptr, l, {u"1"_s, u"2"_s}, {lista});
        EXPECT_EQ(titoli(preferiti.elenco()->brani()), (QStringList{u"due"_s, u"uno"_s}));
        EXPECT_EQ(tolte.size(), 1) << "one row leaves, the others stay";
        EXPECT_EQ(preferiti.figure(), (QStringList{figuraDue, u"c1"_s})) << "the header's mosaic follows";
    }

    FonteElenco playlist;
    playlist.impostaTipo(FonteElenco::Tipo::Playlist);
    playlist.impostaChiave(u"p1"_s);
    playlist.impostaStato(&n.stato);
    EXPECT_EQ(playlist.titolo(), u"Viaggio"_s);
    EXPECT_EQ(titoli(playlist.elenco()->brani()), (QStringList{u"tre"_s, u"uno"_s})) << "ids the library lacks are skipped";
    // Both tracks have the default 180 s, so 360 s make 6 min.
    EXPECT_EQ(playlist.sottotitolo(), u"2 brani · 6 min"_s);

    // A store change that leaves a list as it was does not reset its rows.
    QSignalSpy azzeramenti(playlist.elenco(), &QAbstractItemModel::modelReset);
    QSignalSpy cambi(&playlist, &FonteElenco::cambiata);
    // The state holds this same playlist object, so it is edited in place and the signal is sent
    // by hand; the source must read the title again when it arrives.
    lista->titolo = u"Altro viaggio"_s;
    emit n.stato.cambiato();
    EXPECT_EQ(playlist.titolo(), u"Altro viaggio"_s);
    EXPECT_EQ(cambi.size(), 1);
    EXPECT_EQ(azzeramenti.size(), 0);

    // Both sources lose their content here but behave differently: the playlist no longer exists
    // and holds on to what it last showed, while the favourites are simply empty.
    n.stato.imposta(nullptr, l, {}, {});
    EXPECT_FALSE(playlist.esiste());
    EXPECT_EQ(playlist.titolo(), u"Altro viaggio"_s) << "a page going away keeps its title";
    EXPECT_EQ(playlist.elenco()->count(), 2) << "and its rows, in case the deletion is refused";
    EXPECT_EQ(preferiti.elenco()->count(), 0);
    EXPECT_EQ(preferiti.sottotitolo(), u"0 brani"_s);
}

TEST(Elenchi, FonteDellaLibreria)
{
    Negozio n;
    const auto l = libreria(brani({{"b", "Zeta", 1, "", "mp3", "Pop"}, {"A", "alfa", 1, "", "mp3", "pop"}}));
    n.stato.imposta(nullptr, l, {}, {});

    FonteElenco tutti;
    // No type is set: the default lists the whole library by title.
    tutti.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(tutti.titolo(), u"Brani"_s);
    EXPECT_EQ(titoli(tutti.elenco()->brani()), (QStringList{u"A"_s, u"b"_s}));

    FonteElenco genere;
    genere.impostaTipo(FonteElenco::Tipo::Genere);
    // The key is lower case, matches both "Pop" and "pop", and the heading gets the family's
    // display name.
    genere.impostaChiave(u"pop"_s);
    genere.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(genere.titolo(), u"Pop"_s);
    EXPECT_EQ(titoli(genere.elenco()->brani()), (QStringList{u"A"_s, u"b"_s}));

    FonteElenco scaricati;
    scaricati.impostaTipo(FonteElenco::Tipo::Scaricati);
    scaricati.impostaStato(&n.stato);
    // Downloads need the archive as well as the state, the first to know what is stored and the
    // second to find the tracks. Nothing has been downloaded here.
    scaricati.impostaArchivio(&n.scaricati);
    EXPECT_EQ(scaricati.titolo(), u"Scaricati"_s);
    EXPECT_EQ(scaricati.sottotitolo(), u"0 brani"_s);
    EXPECT_EQ(scaricati.elenco()->count(), 0);
}

// The title order of a new library is made a moment after it arrives, once.
TEST(Elenchi, OrdinePerTitoloAnticipato)
{
    StatoDiProva s;
    // Declared after the state it watches, so it is destroyed first.
    OrdiniAnticipati ordini(s.stato, std::chrono::milliseconds(1));
    const auto prima = libreria(brani({{"b"}, {"a"}}));
    const auto dopo = libreria(brani({{"d"}, {"c"}}));
    s.stato.imposta(nullptr, prima, {}, {});
    // The second library follows without the event loop running in between, so the 1 ms delay
    // cannot end for the first one.
    s.stato.imposta(nullptr, dopo, {}, {});
    // This must ask whether the order exists without making it; calling braniPerTitolo here would
    // sort the library and spoil the check.
    EXPECT_FALSE(elenco::braniPerTitoloPronti(*dopo)) << "not while the library is still arriving";
    // Runs the event loop until the condition holds, for at most 5 s; without it the delayed sort
    // would never get its turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return elenco::braniPerTitoloPronti(*dopo); }, 5000));
    EXPECT_FALSE(elenco::braniPerTitoloPronti(*prima)) << "a library replaced meanwhile is left alone";
}
