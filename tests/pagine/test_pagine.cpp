// The orders, groups, counts and texts of the home page, the grids and the
// library and device pages, on small libraries made for each case.
#include "stato_di_prova.h"
#include "aspetto/aspetto.h"
#include "pagine/calendario.h"
#include "pagine/griglie.h"
#include "pagine/home.h"
#include "pagine/modelli_griglie.h"
#include "pagine/modello_dispositivo.h"
#include "pagine/modello_home.h"
#include "pagine/modello_libreria.h"
#include "pagine/modello_radio.h"
#include "pagine/mosaico.h"
#include "pagine/righe_griglia.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Builds small in-memory libraries from terse track rows and checks what the page functions and
// models derive from them. Rows go through brano() and libreria() into Libreria::daServer; tests
// then call free functions such as listeHome, or read a model fed through impostaLibreria,
// impostaStato or impostaCalendario. Many model tests also count signals or recomputations, so the
// point where a spy or a snapshot is taken decides what gets counted. Where a store and a page
// both hold a library, the two are often made different on purpose, to show which one the model
// reads. Time comes from Orologio, which stands still until a test moves it.
struct B
{
    // The tests fill these fields by position, so their order is fixed: {"1", "A", "X", nullopt,
    // {}, 0, true} is track 1 of album A by X, with no cover, no genre, no date, and local. A new
    // field belongs at the end, with a default.
    QString id;
    QString album;
    QString artista = u"Artista"_s;
    std::optional<QString> copertina = std::nullopt;
    QString genere = {};
    qint64 aggiunto = 0;
    // Decides which of the two lists handed to Libreria::daServer the track joins, and whether it
    // gets a file path.
    bool locale = false;
    QString anno = {};
};

BranoRef brano(const B &b)
{
    auto r = std::make_shared<Brano>();
    r->id = b.id;
    r->titolo = u"Titolo "_s + b.id;
    r->artista = b.artista;
    // The one artist of the row fills both artist fields, so these tracks have no album artist
    // that differs from the track's.
    r->artistaAlbum = b.artista;
    r->nomeAlbum = b.album;
    r->copertina = b.copertina;
    r->genere = b.genere;
    r->aggiunto = b.aggiunto;
    r->anno = b.anno;
    if (b.locale)
        r->percorso = u"/musica/"_s + b.id + u".mp3"_s;
    return r;
}

// Splits the rows by their local flag and wraps the recent ids as {"recent": [{"id": ...}]}, the
// JSON that daServer takes next to the two track lists. The order of `recenti` is kept, as the
// first-row tests depend on it.
std::shared_ptr<const Libreria> libreria(const QList<B> &brani, const QStringList &recenti = {})
{
    QList<BranoRef> server, locali;
    for (const B &b : brani)
        (b.locale ? locali : server).append(brano(b));
    QJsonArray r;
    for (const QString &id : recenti)
        r.append(QJsonObject{{u"id"_s, id}});
    return Libreria::daServer(server, QJsonObject{{u"recent"_s, r}}, locali);
}

// n tracks "<album>1".. of one album.
QList<B> album(const QString &nome, int n, const QString &artista = u"Artista"_s)
{
    QList<B> r;
    // Numbering starts at 1 and the id is the album name plus the number, so album("C", 3) yields
    // C1, C2 and C3. Tests name tracks by these ids in recents and favourites. All tracks of the
    // album share one cover address.
    for (int i = 1; i <= n; ++i)
        r.append({nome + QString::number(i), nome, artista, u"http://s/"_s + nome + u".jpg"_s});
    return r;
}

QStringList titoli(const QList<AlbumRef> &album)
{
    QStringList r;
    for (const AlbumRef &a : album)
        r.append(a->titolo);
    return r;
}

// A fixed instant, so the greeting and the albums of the day do not depend on the clock of the
// machine running the tests.
const QDateTime mezzogiorno(QDate(2026, 3, 14), QTime(12, 0));

// Albums A (2 tracks), B (5), C (3), D (4), S (1).
QList<B> quattroDischi()
{
    // The sizes all differ, so sorting by size has no ties: B 5, D 4, C 3, A 2, S 1. S has a
    // single track, to show where one-track albums are left out.
    return album(u"A"_s, 2) + album(u"B"_s, 5) + album(u"C"_s, 3) + album(u"D"_s, 4) + album(u"S"_s, 1);
}

// A clock the test sets, and the calendar that reads it.
struct Orologio
{
    QDateTime adesso;
    // The lambda captures `this`, so an Orologio must stay where it was built. `adesso` is
    // declared first because members are initialised in declaration order: the clock must already
    // hold a time if the calendar's constructor asks for it.
    Calendario calendario{[this] { return adesso; }};
    explicit Orologio(QDateTime t)
        : adesso(std::move(t))
    {
    }
    // Stands in for the timer going off at time t. The time is set before scatta(), otherwise the
    // calendar would still read the old one.
    void vaiA(const QDateTime &t)
    {
        adesso = t;
        calendario.scatta();
    }
};

TEST(Home, PrimaFilaRecentiOppurePiuGrandi)
{
    // Two recent albums: the biggest albums (more than one track) lead, the
    // featured album is still the latest played.
    auto due = libreria(quattroDischi(), {u"C1"_s, u"C2"_s, u"A1"_s});
    // C1, C2 and A1 are three plays but two distinct albums, one short of the three that switch
    // the first row to recent albums. S is missing from the expected row because it has one track.
    ListeHome c = listeHome(*due);
    EXPECT_EQ(c.titoloPrimaFila, u"Dalla tua libreria"_s);
    EXPECT_EQ(titoli(c.primaFila), (QStringList{u"B"_s, u"D"_s, u"C"_s, u"A"_s}));
    ASSERT_TRUE(c.inEvidenza);
    EXPECT_EQ(c.inEvidenza->titolo, u"C"_s);

    // Three: the recent albums in order of first appearance, each once.
    auto tre = libreria(quattroDischi(), {u"C1"_s, u"A1"_s, u"C2"_s, u"S1"_s});
    c = listeHome(*tre);
    EXPECT_EQ(c.titoloPrimaFila, u"Ascoltati di recente"_s);
    // S appears here although it has one track: the more-than-one-track filter concerns the
    // biggest albums, not the recent ones. B and D are not added to fill the row.
    EXPECT_EQ(titoli(c.primaFila), (QStringList{u"C"_s, u"A"_s, u"S"_s}));
    EXPECT_EQ(c.inEvidenza->titolo, u"C"_s);

    // Nothing played: the biggest album is featured.
    c = listeHome(*libreria(quattroDischi()));
    EXPECT_EQ(c.inEvidenza->titolo, u"B"_s);
}

TEST(Home, NovitaEArtisti)
{
    // 25 albums by 25 artists, album i added at i × 10; one more never dated.
    QList<B> brani;
    for (int i = 1; i <= 25; ++i) {
        QList<B> a = album(u"N%1-"_s.arg(i), 2, u"Art%1"_s.arg(i));
        for (B &b : a)
            b.aggiunto = i * 10;
        brani += a;
    }
    brani += album(u"Senza data"_s, 1, u"Art0"_s);
    // The tracks are kept as a plain list because daServer is called on them twice, first with no
    // extra data and then with topArtists, which libreria() has no way to pass.
    QList<BranoRef> server;
    for (const B &b : std::as_const(brani))
        server.append(brano(b));

    QStringList attese;
    // Counting from 25 down to 10 gives 16 names. N9-, added at 90, is the first one left out.
    for (int i = 25; i > 9; --i)
        attese.append(u"N%1-"_s.arg(i));
    const auto senzaTop = Libreria::daServer(server, {}, {});
    ListeHome c = listeHome(*senzaTop);
    EXPECT_EQ(titoli(c.novita), attese) << "the 16 newest, newest first";
    const auto nomi = [](const QList<Artista> &artisti) {
        QStringList r;
        for (const Artista &a : artisti)
            r.append(a.nome);
        return r;
    };
    // There are 26 artists here, Art0 included. Without top artists the page takes the first 20 of
    // the library's list, in the library's order.
    EXPECT_EQ(c.artisti.size(), 20);
    EXPECT_EQ(nomi(c.artisti), nomi(senzaTop->artisti.mid(0, 20)));

    QJsonArray top;
    // Nessuno is not in the library and is dropped. "art3" still finds Art3, so the match ignores
    // case and the result carries the library's spelling. The given order is kept, and the list is
    // not topped up to 20.
    for (const QString &nome : {u"Art7"_s, u"Nessuno"_s, u"art3"_s})
        top.append(QJsonObject{{u"name"_s, nome}});
    c = listeHome(*Libreria::daServer(server, QJsonObject{{u"topArtists"_s, top}}, {}));
    EXPECT_EQ(nomi(c.artisti), (QStringList{u"Art7"_s, u"Art3"_s})) << "the top artists the library knows";
}

TEST(Home, SoloAlbumDiUnBrano)
{
    auto l = libreria(album(u"X"_s, 1) + album(u"Y"_s, 1) + album(u"Z"_s, 1));
    // Asking for more than one track would leave nothing here, so the base falls back to all the
    // albums instead of an empty page.
    EXPECT_EQ(titoli(albumBase(*l)), (QStringList{u"X"_s, u"Y"_s, u"Z"_s}));
    const ListeHome c = listeHome(*l);
    EXPECT_EQ(c.primaFila.size(), 3);
    EXPECT_EQ(albumDelGiorno(albumBase(*l), mezzogiorno.date()).size(), 3);
    EXPECT_TRUE(c.inEvidenza);
}

TEST(Home, LibreriaVuota)
{
    auto l = libreria({});
    const ListeHome c = listeHome(*l);
    // With no album to feature, inEvidenza is null, so callers must test it before use. The lists
    // are empty, and the first row keeps the title of the non-recent case.
    EXPECT_FALSE(c.inEvidenza);
    EXPECT_TRUE(c.primaFila.isEmpty());
    EXPECT_TRUE(c.novita.isEmpty());
    EXPECT_TRUE(c.artisti.isEmpty());
    EXPECT_TRUE(albumDelGiorno(albumBase(*l), mezzogiorno.date()).isEmpty());
    EXPECT_EQ(c.titoloPrimaFila, u"Dalla tua libreria"_s);
}

TEST(Home, Saluto)
{
    // The cases sit on both sides of each change of greeting: 5:59 and 6:00, 12:59 and 13:00,
    // 17:59 and 18:00, 23:59 and 0:00. saluto() receives the hour alone, so the minutes show that
    // a greeting holds until the hour is over.
    const struct
    {
        int ora, minuto;
        const char16_t *atteso;
    } casi[] = {{0, 0, u"Buonanotte"},     {5, 59, u"Buonanotte"},       {6, 0, u"Buongiorno"},
                {12, 59, u"Buongiorno"},   {13, 0, u"Buon pomeriggio"},  {17, 59, u"Buon pomeriggio"},
                {18, 0, u"Buonasera"},     {23, 59, u"Buonasera"}};
    for (const auto &caso : casi)
        EXPECT_EQ(saluto(QTime(caso.ora, caso.minuto).hour()), QString::fromUtf16(caso.atteso))
            << caso.ora << ":" << caso.minuto;
}

TEST(Home, AlbumDelGiornoFermiPerUnGiorno)
{
    QList<B> brani;
    for (int i = 0; i < 30; ++i)
        brani += album(u"Album %1 "_s.arg(i, 2, 10, QChar(u'0')), 2);
    auto l = libreria(brani);
    // The date is the one input besides the albums: the same date must give the same 18 of the 30
    // albums in the same order, while the next date must give a different list. titoli() keeps the
    // order, so a reshuffle of the same albums would count as different.
    const auto mattina = albumDelGiorno(albumBase(*l), QDate(2026, 3, 14));
    const auto sera = albumDelGiorno(albumBase(*l), QDate(2026, 3, 14));
    const auto domani = albumDelGiorno(albumBase(*l), QDate(2026, 3, 15));
    EXPECT_EQ(mattina.size(), 18);
    EXPECT_EQ(titoli(mattina), titoli(sera));
    EXPECT_NE(titoli(mattina), titoli(domani));
    EXPECT_NE(titoli(mattina), titoli(l->elencoAlbum.mid(0, 18))); // shuffled
}

TEST(Home, MixPerTeConAlmenoDueFamiglie)
{
    QList<B> rock;
    QList<B> pop;
    // Three tracks are enough for a genre family to count and two are not. mix() stays empty until
    // at least two families count, hence the first library with 3 rock and 2 pop tracks, and the
    // second with 3 of each.
    for (int i = 0; i < 3; ++i) {
        rock.append({u"r%1"_s.arg(i), u"R"_s, u"A"_s, std::nullopt, u"Rock"_s});
        pop.append({u"p%1"_s.arg(i), u"P"_s, u"A"_s, std::nullopt, u"Pop"_s});
    }
    ModelloHome modello;
    modello.impostaLibreria(LibreriaQml(libreria(rock + pop.mid(0, 2))));
    EXPECT_TRUE(modello.mix().isEmpty()); // pop has 2 tracks: one family only

    // The spy starts after the first library was set, so the single signal expected below belongs
    // to the second one.
    QSignalSpy cambi(&modello, &ModelloHome::cambiato);
    modello.impostaLibreria(LibreriaQml(libreria(rock + pop)));
    ASSERT_EQ(modello.mix().size(), 2);
    const QVariantMap primo = modello.mix().first().toMap();
    EXPECT_EQ(primo.value(u"numero"_s).toInt(), 3);
    EXPECT_FALSE(primo.value(u"nome"_s).toString().isEmpty());
    EXPECT_EQ(cambi.count(), 1);
}

TEST(Home, RifaSoloCioCheCambia)
{
    StatoDiProva s;
    Orologio o(mezzogiorno);
    auto l = libreria(quattroDischi(), {u"C1"_s});
    s.stato.imposta(nullptr, l, {}, {});
    // Compares addresses, not contents: both calls must return the very same index object.
    EXPECT_EQ(&IndiceRadio::di(*l), &IndiceRadio::di(*l)); // one index per library

    ModelloHome modello;
    modello.impostaCalendario(&o.calendario);
    modello.impostaStato(&s.stato);
    modello.impostaLibreria(LibreriaQml(libreria(quattroDischi()))); // not the store's
    const auto calcoli = [&] {
        // The counters are copied into an array because calcoli() hands out the model's own, which
        // go on changing. The test compares differences from `prima`, so it does not matter how
        // many computations the setup itself needed.
        const auto &c = modello.calcoli();
        return std::array{c.liste, c.delGiorno, c.perTe};
    };
    const auto prima = calcoli();

    // Hearts elsewhere, playlists, settings: the store changes, the page's
    // sources do not.
    QSignalSpy cambi(&modello, &ModelloHome::cambiato);
    s.stato.imposta(nullptr, l, {}, {std::make_shared<Playlist>()});
    s.stato.imposta(nullptr, l, {}, {});
    EXPECT_EQ(calcoli(), prima);
    EXPECT_EQ(cambi.count(), 0);

    // A new favourite: only "Per te".
    s.stato.imposta(nullptr, l, {u"A1"_s}, {});
    // A1 exists in the page's library as well as in the store's, since both come from
    // quattroDischi(). The array order is lists, albums of the day, "Per te".
    EXPECT_EQ(calcoli(), (std::array{prima[0], prima[1], prima[2] + 1}));

    // Another library: everything, once.
    modello.impostaLibreria(LibreriaQml(l));
    // All three are computed once more here. "Per te" shows + 2 because the favourite above
    // already added one.
    EXPECT_EQ(calcoli(), (std::array{prima[0] + 1, prima[1] + 1, prima[2] + 2}));
}

TEST(Home, SalutoEAlbumDelGiornoSeguonoLOra)
{
    QList<B> brani;
    for (int i = 0; i < 30; ++i)
        brani += album(u"Album %1 "_s.arg(i, 2, 10, QChar(u'0')), 2);
    // Ten milliseconds before 13:00, so the calendar's wait is 10. The next steps land just before
    // and just after the hour.
    Orologio o(QDateTime(QDate(2026, 3, 14), QTime(12, 59, 59, 990)));
    EXPECT_EQ(o.calendario.attesa(), 10); // until 13:00
    ModelloHome modello;
    modello.impostaCalendario(&o.calendario);
    modello.impostaLibreria(LibreriaQml(libreria(brani)));
    EXPECT_EQ(modello.saluto(), u"Buongiorno"_s);
    const QVariantList oggi = modello.delGiorno();
    const auto calcoli = modello.calcoli();

    // Early: no new hour yet.
    o.vaiA(QDateTime(QDate(2026, 3, 14), QTime(12, 59, 59, 995)));
    // A timer may fire a little early. The calendar then has to wait for the 5 ms that are left,
    // instead of taking the hour as changed.
    EXPECT_EQ(o.calendario.attesa(), 5);
    o.vaiA(QDateTime(QDate(2026, 3, 14), QTime(13, 0, 0, 2)));
    EXPECT_EQ(modello.saluto(), u"Buon pomeriggio"_s);
    // At 13:00:00.002 the next hour is 3,600,000 − 2 = 3,599,998 ms away. The wait is measured to
    // the full hour, so a late tick does not push the following ones back.
    EXPECT_EQ(o.calendario.attesa(), 3600 * 1000 - 2);
    EXPECT_EQ(modello.delGiorno(), oggi);
    // A new hour on the same date changes the greeting alone; neither the lists nor the albums of
    // the day are computed again.
    EXPECT_EQ(modello.calcoli().liste, calcoli.liste);
    EXPECT_EQ(modello.calcoli().delGiorno, calcoli.delGiorno);

    o.vaiA(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0, 1)));
    EXPECT_EQ(modello.saluto(), u"Buonanotte"_s);
    // Past midnight the date has changed too, so the albums of the day are drawn again, while the
    // lists, which do not depend on the date, are left as they are.
    EXPECT_NE(modello.delGiorno(), oggi);
    EXPECT_EQ(modello.calcoli().liste, calcoli.liste);

    // And the timer really goes off at the hour.
    Orologio quasi(QDateTime(QDate(2026, 3, 15), QTime(5, 59, 59, 980)));
    modello.impostaCalendario(&quasi.calendario);
    EXPECT_EQ(modello.saluto(), u"Buonanotte"_s);
    // The time is set directly, without vaiA(), because here the calendar's own timer must do the
    // ticking, 20 ms after its start. Without this line the tick would still read 5:59 and find no
    // new hour.
    quasi.adesso = QDateTime(QDate(2026, 3, 15), QTime(6, 0));
    // Created before wait(), which runs the event loop where the timer fires, so the signal cannot
    // be missed. The 2000 ms are an upper limit, not a delay.
    QSignalSpy ora(&quasi.calendario, &Calendario::oraCambiata);
    EXPECT_TRUE(ora.wait(2000));
    EXPECT_EQ(modello.saluto(), u"Buongiorno"_s);
}

TEST(Home, PerTeDaiPreferitiPiuRecenti)
{
    // Four artists far apart in years, two tracks each: suggestions come
    // only from the seeds' own artists, so they show which three
    // favourites were taken.
    QList<B> brani;
    const QStringList artisti{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    // The years are 1950, 1970, 1990 and 2010. With two tracks per artist, a favourite leaves
    // exactly one other track by the same artist to suggest: a1 gives a2.
    for (int i = 0; i < 4; ++i)
        for (int n = 1; n <= 2; ++n)
            brani.append({artisti[i] + QString::number(n), u"Album "_s + artisti[i], artisti[i], std::nullopt, {}, 0,
                          false, QString::number(1950 + 20 * i)});
    StatoDiProva s;
    auto l = libreria(brani);
    ModelloHome modello;
    modello.impostaLibreria(LibreriaQml(l));
    modello.impostaStato(&s.stato);
    const struct
    {
        QStringList preferiti; // the store's order: the latest last
        QStringList attesi;
    } casi[] = {
        {{u"a1"_s, u"b1"_s, u"c1"_s, u"d1"_s}, {u"b2"_s, u"c2"_s, u"d2"_s}},
        {{u"d1"_s, u"c1"_s, u"b1"_s, u"a1"_s}, {u"a2"_s, u"b2"_s, u"c2"_s}},
        {{u"x"_s, u"a1"_s}, {u"a2"_s}}, // unknown to this library
        {{}, {}},
    };
    // The last three favourites are the seeds: from a1 b1 c1 d1 come b2 c2 d2, and from the
    // reversed order a2 b2 c2. The id x matches no track and is skipped, and no favourites give no
    // suggestions. Setting the store alone must refresh the model.
    for (const auto &caso : casi) {
        s.stato.imposta(nullptr, l, caso.preferiti, {});
        QStringList ids;
        for (const BranoRef &b : modello.perTe()->brani())
            ids.append(b->id);
        // Sorted because the test is about which tracks are suggested, not about their order.
        ids.sort();
        EXPECT_EQ(ids, caso.attesi) << caso.preferiti.join(u' ').toStdString();
    }
}

TEST(Home, TestoInEvidenza)
{
    Album a;
    a.artista = u"Artista"_s;
    a.anno = u"1999"_s;
    EXPECT_EQ(testoEvidenza(a), u"Artista · 1999"_s);
    a.anno.clear();
    EXPECT_EQ(testoEvidenza(a), u"Artista · "_s);

    auto l = libreria({{u"1"_s, u"A"_s, u"Chi"_s, std::nullopt, {}, 0, false, u"2001"_s}});
    ModelloHome modello;
    modello.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(modello.testoEvidenza(), u"Chi · 2001"_s);
    modello.impostaLibreria(LibreriaQml(libreria({})));
    // With no featured album the text is empty, with no lone separator.
    EXPECT_EQ(modello.testoEvidenza(), QString());
}

TEST(Griglie, MisuraDelleCelle)
{
    // The expected counts follow from (available + gap) / (size + gap), rounded to the nearest:
    // 876 / 196 = 4.47 gives 4 columns of (860 − 3 × 16) / 4 = 203. With `alPiu` the quotient is
    // rounded up: 949 / 316 = 3.003 gives 4 columns of (933 − 48) / 4 = 221.25. Zero or negative
    // space still gives one column, of width 0.
    const struct
    {
        double disponibile, misura, spazio;
        bool alPiu;
        int colonne;
        double larghezza;
    } casi[] = {
        // About 180, 16 apart: the nearest count.
        {860, 180, 16, false, 4, 203},
        {780, 180, 16, false, 4, 183},
        {700, 180, 16, false, 4, 163},
        {570, 180, 16, false, 3, 179.33333333333334},
        {100, 180, 16, false, 1, 100},
        {0, 180, 16, false, 1, 0},
        {-20, 150, 16, false, 1, 0},
        // At most: never wider.
        {860, 300, 16, true, 3, 276},
        {932, 300, 16, true, 3, 300}, // exactly three
        {933, 300, 16, true, 4, 221.25},
        {340, 170, 0, true, 2, 170},
        {341, 170, 0, true, 3, 113.66666666666667},
        {50, 170, 0, true, 1, 50},
    };
    for (const auto &c : casi) {
        const MisuraGriglia m = misuraGriglia(c.disponibile, c.misura, c.spazio, c.alPiu);
        EXPECT_EQ(m.colonne, c.colonne) << c.disponibile << " " << c.misura;
        EXPECT_DOUBLE_EQ(m.larghezza, c.larghezza) << c.disponibile << " " << c.misura;
        EXPECT_DOUBLE_EQ(m.passo, m.larghezza + c.spazio);
        // Only in this mode is the size a ceiling. In the other mode a cell may be wider than
        // asked, such as 203 for 180.
        if (c.alPiu) {
            EXPECT_LE(m.larghezza, c.misura);
        }
    }
}

// A grid's rows: `colonne` items each, the last one shorter; a change of
// an item is a change of its row, one in or out lays the rows out again.
TEST(Griglie, RigheDiUnaGriglia)
{
    QStringListModel sorgente;
    RigheGriglia righe;
    // The tester checks the model's contract on every signal and aborts at the first breach. It is
    // attached before the source is set, so the first layout is checked too.
    QAbstractItemModelTester tester(&righe, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // "display" is the name QStringListModel gives to Qt::DisplayRole; the rows look up the role
    // in the source by name.
    righe.impostaRuolo(u"display"_s);
    righe.impostaSorgente(&sorgente);
    const auto voci = [&](int riga) {
        QStringList r;
        for (const QVariant &v : righe.index(riga).data(RigheGriglia::ruoloVoci).toList())
            r.append(v.toString());
        return r.join(u',');
    };
    const struct
    {
        int elementi, colonne, righe;
        QString ultima;
    } casi[] = {{0, 3, 0, {}}, {1, 3, 1, u"0"_s}, {3, 3, 1, u"0,1,2"_s}, {7, 3, 3, u"6"_s}, {7, 1, 7, u"6"_s},
                {5, 0, 5, u"4"_s}};
    // Zero columns count as one, so 5 items make 5 rows. For 7 items in 3 columns the last of the
    // 3 rows holds item 6 alone, and its ruoloPrimo, the source index of the row's first item, is
    // 2 × 3 = 6.
    for (const auto &c : casi) {
        QStringList nomi;
        for (int i = 0; i < c.elementi; ++i)
            nomi.append(QString::number(i));
        sorgente.setStringList(nomi);
        righe.impostaColonne(c.colonne);
        ASSERT_EQ(righe.rowCount(), c.righe) << c.elementi << " / " << c.colonne;
        if (c.righe > 0) {
            EXPECT_EQ(voci(c.righe - 1), c.ultima) << c.elementi << " / " << c.colonne;
            EXPECT_EQ(righe.index(c.righe - 1).data(RigheGriglia::ruoloPrimo).toInt(),
                      (c.righe - 1) * std::max(1, c.colonne));
        }
    }

    righe.impostaColonne(3); // 0,1,2 · 3,4
    QSignalSpy cambiate(&righe, &QAbstractItemModel::dataChanged);
    sorgente.setData(sorgente.index(4), u"quattro"_s);
    // Item 4 lies in row 4 / 3 = 1, so the signal must cover that row alone.
    ASSERT_EQ(cambiate.size(), 1);
    EXPECT_EQ(cambiate[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(cambiate[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(voci(1), u"3,quattro"_s);

    QSignalSpy azzerate(&righe, &QAbstractItemModel::modelReset);
    // Two empty strings go in at the front, which makes 7 items and shifts every one of them: the
    // rows become ("", "", 0), (1, 2, 3) and (quattro). Almost every row changes, so one reset is
    // expected.
    sorgente.insertRows(0, 2);
    EXPECT_EQ(azzerate.size(), 1);
    EXPECT_EQ(righe.rowCount(), 3);
    EXPECT_EQ(voci(2), u"quattro"_s);
}

TEST(Griglie, ColoriVersoIlNero)
{
    const struct
    {
        QColor colore;
        double quota;
        QColor atteso;
    } casi[] = {
        {QColor::fromRgbF(1, 1, 1), 0.6, QColor::fromRgbF(0.4f, 0.4f, 0.4f)},
        {QColor::fromRgbF(1, 0.5f, 0.2f), 0.55, QColor::fromRgbF(0.45f, 0.225f, 0.09f)},
        {QColor::fromRgbF(1, 0.5f, 0.2f, 0.5f), 0.6, QColor::fromRgbF(0.4f, 0.2f, 0.08f, 0.5f)}, // alpha kept
        {QColor::fromRgbF(0.3f, 0.6f, 0.9f), 0, QColor::fromRgbF(0.3f, 0.6f, 0.9f)},
        {QColor::fromRgbF(0.3f, 0.6f, 0.9f), 1, QColor::fromRgbF(0, 0, 0)},
    };
    for (const auto &c : casi) {
        // Red, green and blue are multiplied by 1 − quota: green 0.5 at 0.55 becomes 0.5 × 0.45 =
        // 0.225. The comparison allows 1e-4 because QColor stores its channels as 16-bit integers,
        // so the values come back slightly rounded.
        const QColor r = versoNero(c.colore, c.quota);
        EXPECT_NEAR(r.redF(), c.atteso.redF(), 1e-4) << c.colore.name().toStdString();
        EXPECT_NEAR(r.greenF(), c.atteso.greenF(), 1e-4);
        EXPECT_NEAR(r.blueF(), c.atteso.blueF(), 1e-4);
        EXPECT_NEAR(r.alphaF(), c.atteso.alphaF(), 1e-4);
    }
}

TEST(Radio, PaginaDellaSuaLibreria)
{
    StatoDiProva s;
    // The store and the page get libraries with no track in common, so the seed's id tells which
    // of the two was used.
    s.stato.imposta(nullptr, libreria(album(u"Del negozio"_s, 2)), {}, {});
    ModelloRadio modello;
    modello.impostaStato(&s.stato);
    modello.impostaLibreria(LibreriaQml(libreria(album(u"Della pagina"_s, 2))));
    ASSERT_TRUE(modello.seme().valido());
    EXPECT_EQ(modello.seme().id(), u"Della pagina1"_s); // its first track: nothing played, no favourite

    // A favourite of the page's library is the seed; the store's other
    // changes are not heard.
    QSignalSpy cambi(&modello, &ModelloRadio::cambiato);
    s.stato.imposta(nullptr, s.stato.libreria(), {u"Della pagina2"_s}, {});
    // This id is missing from the store's library. It becomes the seed because the model looks the
    // favourites up in the page's library.
    EXPECT_EQ(modello.seme().id(), u"Della pagina2"_s);
    s.stato.imposta(nullptr, s.stato.libreria(), {u"Della pagina2"_s}, {std::make_shared<Playlist>()});
    // One signal for two writes to the store: the favourite counts, the added playlist does not.
    EXPECT_EQ(cambi.count(), 1);
}

TEST(Mosaico, FigureDistinteFinoAQuattro)
{
    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, u"a"_s},
                       {u"2"_s, u"A"_s, u"X"_s, std::nullopt}, // its album's: a, already there
                       {u"3"_s, u"B"_s, u"X"_s, u"b"_s},
                       {u"4"_s, u"N"_s, u"X"_s, std::nullopt}, // no picture anywhere
                       {u"5"_s, u"C"_s, u"X"_s, u"c"_s},
                       {u"6"_s, u"D"_s, u"X"_s, u"d"_s},
                       {u"7"_s, u"E"_s, u"X"_s, u"e"_s}});
    const auto id = [&](const QStringList &ids) {
        QList<BranoRef> r;
        for (const QString &i : ids)
            r.append(l->perId().value(i));
        return r;
    };
    // Track by track: a, then a again through track 2's album, b, nothing for track 4, c. Repeats
    // and missing pictures take no place.
    EXPECT_EQ(figureMosaico(id({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    // Order follows the tracks, not the library. The limit of four is reached at c, so d from
    // track 6 is left out.
    EXPECT_EQ(figureMosaico(id({u"7"_s, u"1"_s, u"3"_s, u"5"_s, u"6"_s})),
              (QStringList{u"e"_s, u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(figureMosaico(id({u"2"_s})), QStringList{u"a"_s}); // the album's cover
    EXPECT_TRUE(figureMosaico(id({u"4"_s})).isEmpty());
    EXPECT_TRUE(figureMosaico({}).isEmpty());
}

TEST(Griglie, ArtistiInOrdineDiCodice)
{
    // Artists without a picture are not in the library's list: give each one.
    QList<B> brani;
    for (const QString &nome : {u"beta"_s, u"Zeta"_s, u"Ålfa"_s, u"Alfa"_s, u"alfa bis"_s})
        brani.append({nome, u"Album "_s + nome, nome, u"http://s/x.jpg"_s});
    auto l = libreria(brani);
    QStringList nomi;
    for (const Artista &a : artistiPerNome(*l))
        nomi.append(a.nome);
    // Names compare by character code: A (0x41), Z (0x5A), a (0x61), b (0x62), Å (0xC5). Capitals
    // therefore come before small letters and accented letters follow plain ones, whatever the
    // system's language.
    EXPECT_EQ(nomi, (QStringList{u"Alfa"_s, u"Zeta"_s, u"alfa bis"_s, u"beta"_s, u"Ålfa"_s}));
    EXPECT_EQ(&artistiPerNome(*l), &artistiPerNome(*l)); // sorted once per library

    ModelloArtisti modello;
    QAbstractItemModelTester tester(&modello);
    modello.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(modello.count(), 5);
    EXPECT_EQ(modello.artista(0).nome(), u"Alfa"_s);
    // An index one past the end yields an invalid artist, which the caller can test.
    EXPECT_FALSE(modello.artista(5).valido());
}

TEST(Griglie, AlbumTuttiNovitaDispositivo)
{
    QList<B> brani;
    for (int i = 0; i < 70; ++i)
        brani.append({u"n%1"_s.arg(i), u"nuovo %1"_s.arg(i, 2, 10, QChar(u'0')), u"A"_s, std::nullopt, {}, 1000 + i});
    brani.append({u"l1"_s, u"locale"_s, u"A"_s, std::nullopt, {}, 0, true});
    brani.append({u"vecchio"_s, u"Zz vecchio"_s});
    auto l = libreria(brani);

    ModelloAlbum modello;
    QAbstractItemModelTester tester(&modello);
    QSignalSpy conteggi(&modello, &ModelloAlbum::countChanged);
    modello.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(modello.count(), 72);
    // Albums, unlike artists, are sorted without regard to case: "locale", the 70 "nuovo" ones,
    // then "Zz vecchio", which would come first by character code.
    EXPECT_EQ(modello.album(0).titolo(), u"locale"_s);
    EXPECT_EQ(modello.album(71).titolo(), u"Zz vecchio"_s);

    modello.impostaScelta(ModelloAlbum::Novita);
    // Capped at 60 of the 72 albums, newest first: "nuovo 69" was added at 1069, the highest date.
    EXPECT_EQ(modello.count(), 60);
    EXPECT_EQ(modello.album(0).titolo(), u"nuovo 69"_s);

    modello.impostaScelta(ModelloAlbum::Dispositivo);
    EXPECT_EQ(modello.count(), 1);
    EXPECT_EQ(modello.album(0).titolo(), u"locale"_s);
    // One signal per change of the count: 0 to 72, 72 to 60, 60 to 1.
    EXPECT_EQ(conteggi.count(), 3);
}

TEST(Griglie, SoloBraniLocaliSulDispositivo)
{
    auto l = libreria({{u"1"_s, u"b"_s, u"X"_s, std::nullopt, {}, 0, true},
                       {u"2"_s, u"A"_s, u"X"_s, std::nullopt, {}, 0, true},
                       {u"3"_s, u"a2"_s, u"X"_s, std::nullopt, {}, 0, true}});
    EXPECT_EQ(titoli(albumDelDispositivo(*l)), (QStringList{u"A"_s, u"a2"_s, u"b"_s}));
    EXPECT_EQ(l->locali().size(), 3);
}

TEST(Griglie, DispositivoDellaLibreriaDelloStato)
{
    StatoDiProva s;
    const auto dellaPagina = libreria({{u"1"_s, u"A"_s, u"X"_s, std::nullopt, {}, 0, true}});
    ModelloDispositivo modello;
    modello.impostaLibreria(LibreriaQml(dellaPagina));
    modello.impostaStato(&s.stato);
    // Compares pointers, so the model must show the page's very library, not an equal one. The
    // page's library serves as long as the store has none; once the store has one, that one wins.
    EXPECT_EQ(modello.mostrata().ref(), dellaPagina) << "the store has none yet";

    // A rescan replaces the store's library while the page is open.
    QSignalSpy cambi(&modello, &ModelloDispositivo::cambiato);
    const auto riletta = libreria({{u"1"_s, u"A"_s, u"X"_s, std::nullopt, {}, 0, true},
                                   {u"2"_s, u"Nuovo"_s, u"Y"_s, std::nullopt, {}, 0, true}});
    s.stato.imposta(nullptr, riletta, {}, {});
    // At least one signal, since the exact number is not part of what is promised here.
    EXPECT_GE(cambi.count(), 1);
    EXPECT_EQ(modello.mostrata().ref(), riletta);
}

TEST(Griglie, TestiDiConteggio)
{
    EXPECT_EQ(testoNonCollocati(0), u"Dal genere scritto nei file"_s);
    EXPECT_EQ(testoNonCollocati(1), u"1 brani senza un genere riconosciuto non compaiono qui"_s);
    EXPECT_EQ(testoNonCollocati(12), u"12 brani senza un genere riconosciuto non compaiono qui"_s);

    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, std::nullopt, u"Rock"_s},
                       {u"2"_s, u"A"_s, u"X"_s, std::nullopt, u""_s},
                       {u"3"_s, u"A"_s, u"X"_s, std::nullopt, u"Colonna sonora"_s}});
    // The empty genre and "Colonna sonora" both count as not placed; "Rock" belongs to a known
    // family.
    EXPECT_EQ(nonCollocati(*l), 2);

    const QStringList cartelle{u"/home/u/Musica"_s, u"/media/altro"_s};
    // The cases fix the priority: reading in progress hides an error, and an error hides the
    // count. The first case sets all three to show it. Several folders are joined with a comma.
    const struct
    {
        bool inLettura;
        QString errore;
        int brani;
        QString atteso;
    } casi[] = {
        {true, u"Lettura dei file non riuscita: x"_s, 3, u"Sto leggendo i file…"_s},
        {false, u"Lettura dei file non riuscita: x"_s, 3, u"Lettura dei file non riuscita: x"_s},
        {false, {}, 1, u"1 brano nella cartella /home/u/Musica, /media/altro"_s},
        {false, {}, 12, u"12 brani nella cartella /home/u/Musica, /media/altro"_s},
        {false, {}, 0, u"Nessun file audio trovato nella cartella /home/u/Musica, /media/altro."_s},
    };
    for (const auto &c : casi)
        EXPECT_EQ(sottotitoloDispositivo(c.inLettura, c.errore, c.brani, cartelle), c.atteso);
}

// The playlist is returned through a shared, non-const pointer, and some tests alter it after
// giving it to the store. The tests then call imposta() again to make the model compare its rows.
PlaylistRef playlist(const QString &id, const QStringList &brani)
{
    auto p = std::make_shared<Playlist>();
    p->id = id;
    p->titolo = u"Lista "_s + id;
    p->brani = brani;
    return p;
}

TEST(PaginaLibreria, ConteggiDegliIdEMosaicoDeiNoti)
{
    StatoDiProva s;
    Stato &stato = s.stato;
    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, u"a"_s}, {u"2"_s, u"B"_s, u"X"_s, u"b"_s}});
    stato.imposta(nullptr, l, {},
                  {playlist(u"p1"_s, {u"1"_s, u"assente"_s, u"2"_s}), playlist(u"p2"_s, {u"2"_s}),
                   playlist(u"p3"_s, {})});

    ModelloLibreria modello;
    QAbstractItemModelTester tester(&modello);
    modello.impostaStato(&stato);
    ASSERT_EQ(modello.count(), 3);
    const auto riga = [&](int i, int ruolo) { return modello.data(modello.index(i), ruolo); };
    // "assente" is not in the library but still counts, since the number comes from the playlist's
    // ids. The pictures come from the known tracks alone, a and b.
    EXPECT_EQ(riga(0, ModelloLibreria::ruoloConteggio).toString(), u"3 brani"_s);
    EXPECT_EQ(riga(0, ModelloLibreria::ruoloFigure).toStringList(), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(riga(1, ModelloLibreria::ruoloConteggio).toString(), u"1 brano"_s);
    EXPECT_EQ(riga(2, ModelloLibreria::ruoloConteggio).toString(), u"0 brani"_s);
    EXPECT_TRUE(riga(2, ModelloLibreria::ruoloFigure).toStringList().isEmpty());

    // A renamed playlist changes its row only; the store's order is kept.
    QSignalSpy righe(&modello, &QAbstractItemModel::dataChanged);
    QSignalSpy azzerato(&modello, &QAbstractItemModel::modelReset);
    stato.elencoPlaylist().at(1)->titolo = u"Nuovo nome"_s;
    stato.imposta(nullptr, l, {}, stato.elencoPlaylist());
    // The title was changed inside the same Playlist object the store already held. The model can
    // notice it only by comparing with values it kept from before, not by comparing pointers.
    EXPECT_EQ(righe.count(), 1);
    EXPECT_EQ(azzerato.count(), 0);
    EXPECT_EQ(riga(1, ModelloLibreria::ruoloTitolo).toString(), u"Nuovo nome"_s);
}

TEST(PaginaLibreria, UnaRigaPerCambio)
{
    StatoDiProva s;
    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, u"a"_s}, {u"2"_s, u"B"_s, u"X"_s, u"b"_s}});
    QList<PlaylistRef> liste{playlist(u"p1"_s, {u"1"_s}), playlist(u"p2"_s, {}), playlist(u"p3"_s, {u"2"_s})};
    s.stato.imposta(nullptr, l, {}, liste);
    ModelloLibreria modello;
    QAbstractItemModelTester tester(&modello);
    modello.impostaStato(&s.stato);

    QSignalSpy dentro(&modello, &QAbstractItemModel::rowsInserted);
    QSignalSpy fuori(&modello, &QAbstractItemModel::rowsRemoved);
    QSignalSpy cambiate(&modello, &QAbstractItemModel::dataChanged);
    QSignalSpy azzerato(&modello, &QAbstractItemModel::modelReset);
    QSignalSpy conteggio(&modello, &ModelloLibreria::countChanged);
    // Returns the five counts and then clears the spies, so each call reports what happened since
    // the previous one. The counts are copied before the clearing.
    const auto segnali = [&] {
        const std::array r{dentro.count(), fuori.count(), cambiate.count(), azzerato.count(), conteggio.count()};
        for (QSignalSpy *spia : {&dentro, &fuori, &cambiate, &azzerato, &conteggio})
            spia->clear();
        return r;
    };
    const auto ids = [&] {
        QStringList r;
        for (int i = 0; i < modello.count(); ++i)
            r.append(modello.data(modello.index(i), ModelloLibreria::ruoloId).toString());
        return r;
    };
    using Segnali = std::array<qsizetype, 5>; // in, out, changed, reset, count

    // A heart: no row.
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(segnali(), (Segnali{0, 0, 0, 0, 0}));

    // A new playlist at the end, then one in the middle: one row in each.
    liste.append(playlist(u"p4"_s, {}));
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(segnali(), (Segnali{1, 0, 0, 0, 1}));
    liste.insert(1, playlist(u"p5"_s, {}));
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(segnali(), (Segnali{1, 0, 0, 0, 1}));
    EXPECT_EQ(ids(), (QStringList{u"p1"_s, u"p5"_s, u"p2"_s, u"p3"_s, u"p4"_s}));

    // A deleted one: one row out.
    liste.removeAt(2);
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(segnali(), (Segnali{0, 1, 0, 0, 1}));
    EXPECT_EQ(ids(), (QStringList{u"p1"_s, u"p5"_s, u"p3"_s, u"p4"_s}));

    // A track added: its row changes, count and pictures.
    liste[3]->brani.append(u"2"_s);
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(segnali(), (Segnali{0, 0, 1, 0, 0}));
    EXPECT_EQ(modello.data(modello.index(3), ModelloLibreria::ruoloConteggio).toString(), u"1 brano"_s);
    EXPECT_EQ(modello.data(modello.index(3), ModelloLibreria::ruoloFigure).toStringList(), QStringList{u"b"_s});

    // The last two swapped: no single row says it, the model starts over.
    liste.swapItemsAt(2, 3);
    s.stato.imposta(nullptr, l, {u"1"_s}, liste);
    EXPECT_EQ(ids(), (QStringList{u"p1"_s, u"p5"_s, u"p4"_s, u"p3"_s}));
    // Four rows before and four after, so the count signal stays silent although the model was
    // reset.
    EXPECT_EQ(segnali(), (Segnali{0, 0, 0, 1, 0}));

    // All gone.
    s.stato.imposta(nullptr, l, {u"1"_s}, {});
    // All four rows leave in a single removal, so there is one signal rather than four or a reset.
    EXPECT_EQ(segnali(), (Segnali{0, 1, 0, 0, 1}));
    EXPECT_EQ(modello.count(), 0);
}

} // namespace
