// The search page's object on a real state store whose settings live in a
// file in a temporary folder: sections, texts, and the recent searches.
#include "stato_di_prova.h"
#include "ricerca/modello_ricerca.h"

#include "archivio/in_linea.h"
#include "aspetto/aspetto.h"
#include "moduli/moduli.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"
#include "viste/album_qml.h"
#include "viste/artista_qml.h"

#include "attese.h"
#include "testi_leggibili.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

// The tests drive a real ModelloRicerca over a real store and read everything back through the
// model's getters and signals. Pagina's constructor puts a three-track library in the store; from
// there a test changes the query, the store or the online flag, and the results have to follow.
// Results are checked right after such a change, while recent searches are written only after a
// wait and are therefore polled with aspettaFinche.
BranoRef brano(const QString &id, const QString &titolo, const QString &artista, const QString &album = {})
{
    auto b = std::make_shared<Brano>();
    b->id = id;
    b->titolo = titolo;
    b->artista = artista;
    b->nomeAlbum = album;
    b->copertina = u"c"_s;
    return b;
}

struct Pagina : StatoDiProva
{
    // Declared before modello, which is constructed with it: members are built in this order and
    // destroyed in reverse.
    InLinea inLinea;
    // Tracks 1 and 2 share the album "Onde" and so make an album; track 3 has none. Two tracks
    // have the same title, so only the artist tells them apart in a result.
    std::shared_ptr<const Libreria> libreria = Libreria::daServer(
        {brano(u"1"_s, u"Il mare"_s, u"Anna"_s, u"Onde"_s), brano(u"2"_s, u"Onde"_s, u"Anna"_s, u"Onde"_s),
         brano(u"3"_s, u"Il mare"_s, u"Bruno"_s)},
        {}, {});
    // A wait of 60 ms before a query is remembered keeps the tests quick; the 300 ms check in
    // RicercheRecenti must stay well above it.
    ModelloRicerca modello{stato, inLinea, TempiRicerca{60ms}};

    Pagina() { stato.imposta(nullptr, libreria, {}, {}); }

    // The artists in result order, which is how the tests see which of the two "Il mare" comes
    // first.
    QStringList artistiDeiBrani() const
    {
        QStringList r;
        for (const BranoRef &b : modello.brani())
            r << b->artista;
        return r;
    }
};

TEST(ModelloRicerca, SezioniETesti)
{
    Pagina p;
    QSignalSpy risultati(&p.modello, &ModelloRicerca::risultatiCambiati);
    p.modello.impostaQuery(u"   "_s);
    EXPECT_FALSE(p.modello.conGettoni()) << "only spaces: no tokens";
    EXPECT_FALSE(p.modello.mostraOnline());
    EXPECT_EQ(risultati.count(), 0) << "nothing changed";

    p.modello.impostaQuery(u"anna"_s);
    EXPECT_TRUE(p.modello.conGettoni());
    ASSERT_EQ(p.modello.artisti().size(), 1);
    EXPECT_EQ(p.modello.artistiQml().first().value<ArtistaQml>().nome(), u"Anna"_s);
    EXPECT_TRUE(p.modello.artistiQml().first().value<ArtistaQml>().valido()) << "an artist page can open from it";
    ASSERT_EQ(p.modello.album().size(), 1);
    EXPECT_EQ(p.modello.albumQml().first().value<AlbumQml>().ref(), p.modello.album().first());
    EXPECT_EQ(p.modello.brani().size(), 2);
    EXPECT_EQ(p.modello.elencoBrani()->brani(), p.modello.brani()) << "every track row plays the whole result";
    EXPECT_TRUE(p.modello.mostraArtisti());
    EXPECT_TRUE(p.modello.mostraAlbum());
    EXPECT_TRUE(p.modello.mostraBrani());
    EXPECT_EQ(p.modello.nessunRisultato(), u"");
    EXPECT_TRUE(p.modello.mostraOnline());
    EXPECT_FALSE(p.modello.onlineEvidenziato());
    EXPECT_EQ(p.modello.testoOnline(), u"Non è questa? Cercala online");

    p.modello.impostaQuery(u"bruno"_s);
    EXPECT_TRUE(p.modello.mostraArtisti());
    EXPECT_FALSE(p.modello.mostraAlbum()) << "a single track is no album";
    EXPECT_TRUE(p.modello.mostraBrani());

    // The trailing space gives no token, yet the message must quote the query just as it was
    // typed.
    p.modello.impostaQuery(u"Zeta "_s);
    EXPECT_EQ(p.modello.nessunRisultato(), u"Nessun brano per \"Zeta \"."_s);
    EXPECT_FALSE(p.modello.mostraArtisti() || p.modello.mostraAlbum() || p.modello.mostraBrani());
    EXPECT_EQ(p.modello.elencoBrani()->count(), 0);
    EXPECT_TRUE(p.modello.onlineEvidenziato());
    EXPECT_EQ(p.modello.testoOnline(), u"Cercala online e aggiungila");
    // The spy has been counting since the first query, so the check is on the difference. Both
    // "Zeta" queries find nothing, but the message changes, so the signal is still due.
    const int prima = int(risultati.count());
    p.modello.impostaQuery(u"Zeta z"_s);
    EXPECT_EQ(risultati.count(), prima + 1) << "the empty result names the new query";
    EXPECT_EQ(p.modello.nessunRisultato(), u"Nessun brano per \"Zeta z\"."_s);

    QSignalSpy online(&p.modello, &ModelloRicerca::onlineCambiato);
    p.inLinea.imposta(false);
    EXPECT_EQ(online.count(), 1);
    EXPECT_FALSE(p.modello.mostraOnline()) << "offline: no online search";
}

TEST(ModelloRicerca, PreferitiELibreriaRifannoLaRicerca)
{
    Pagina p;
    p.modello.impostaQuery(u"mare"_s);
    // "mare" starts the second word of both titles, so the scores are equal and the library's
    // order decides: Anna, then Bruno.
    EXPECT_EQ(p.artistiDeiBrani(), (QStringList{u"Anna"_s, u"Bruno"_s}));

    QSignalSpy risultati(&p.modello, &ModelloRicerca::risultatiCambiati);
    // The same library with a new set of favourites: the query isn't set again, so the store's
    // change alone must redo the search, with one signal.
    p.stato.imposta(nullptr, p.libreria, {u"3"_s}, {});
    EXPECT_EQ(p.artistiDeiBrani(), (QStringList{u"Bruno"_s, u"Anna"_s})) << "the favourite comes first";
    EXPECT_EQ(risultati.count(), 1);

    // Favourite "3" is no longer in the library; it must not bring its track back.
    p.stato.imposta(nullptr, Libreria::daServer({}, {}, {}), {u"3"_s}, {});
    EXPECT_TRUE(p.modello.brani().isEmpty());
    EXPECT_EQ(p.modello.nessunRisultato(), u"Nessun brano per \"mare\"."_s);

    // A null library is a state of its own, distinct from the empty one above, and a query must
    // get through it.
    p.stato.imposta(nullptr, nullptr, {}, {});
    p.modello.impostaQuery(u"onde"_s);
    EXPECT_TRUE(p.modello.brani().isEmpty()) << "no library yet";
}

TEST(ModelloRicerca, RicercheRecenti)
{
    Pagina p;
    QSignalSpy recenti(&p.modello, &ModelloRicerca::recentiCambiate);
    EXPECT_FALSE(p.modello.mostraRecenti());

    // Typed and changed within the wait: only the last one is remembered.
    p.modello.impostaQuery(u"q"_s);
    p.modello.impostaQuery(u"qu"_s);
    p.modello.impostaQuery(u"queen"_s);
    // The wait ends at the first remembered search, so a stored "q" or "qu" would show up in the
    // next check.
    ASSERT_TRUE(aspettaFinche([&] { return !p.modello.recenti().isEmpty(); }));
    EXPECT_EQ(p.modello.recenti(), QStringList{u"queen"_s});
    EXPECT_GE(recenti.count(), 1);
    EXPECT_FALSE(p.modello.mostraRecenti()) << "hidden while there is a query";
    p.modello.impostaQuery(u""_s);
    EXPECT_TRUE(p.modello.mostraRecenti());

    // One character is never remembered; the same query in other letter case
    // moves to the top once.
    p.modello.impostaQuery(u"x"_s);
    // Stored directly, without the page's wait, so "Mare" stands above "queen". Retyping as
    // "Queen" must then both move the entry up and replace its spelling, leaving two entries
    // instead of three.
    aspetta(moduli::ricordaRicerca(p.stato, u"Mare"_s));
    p.modello.impostaQuery(u"Queen"_s);
    ASSERT_TRUE(aspettaFinche([&] { return p.modello.recenti().first() == u"Queen"; }));
    EXPECT_EQ(p.modello.recenti(), (QStringList{u"Queen"_s, u"Mare"_s}));

    // The page closes before the wait is over: nothing is remembered.
    p.modello.impostaQuery(u"onde"_s);
    p.modello.chiudi();
    // Expected to run out: 300 ms is five times the page's wait, enough for a query still pending
    // after chiudi() to show itself.
    EXPECT_FALSE(aspettaFinche([&] { return p.modello.recenti().contains(u"onde"); }, 300ms));

    // Kept in the settings: a new store reads them back.
    aspetta(p.stato.salvaImpostazioni());
    // A second store on the same archive. The save above must be awaited first, or this one could
    // read the settings before they are written.
    Stato dopo{p.archivio, p.aspetto, p.trasparenza};
    aspetta(dopo.caricaImpostazioni());
    EXPECT_EQ(moduli::ricercheRecenti(dopo), (QStringList{u"Queen"_s, u"Mare"_s}));
}

} // namespace
