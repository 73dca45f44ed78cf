// Where the shell goes: sections, playlists, the search flow and back.
#include "guscio/sezioni.h"
#include "guscio/stato_guscio.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The shell's state with the navigator it drives: a replacement leaves one
// page, a stacked album page adds one, closing removes one.
struct Guscio
{
    StatoGuscio stato;
    QList<int> sostituzioni;
    bool chiusa = false;

    Guscio()
    {
        QObject::connect(&stato, &StatoGuscio::sostituisciPagine, [this](int i) {
            sostituzioni << i;
            stato.impostaProfondita(1);
        });
        QObject::connect(&stato, &StatoGuscio::chiudiPagina, [this] { stato.impostaProfondita(stato.profondita() - 1); });
        QObject::connect(&stato, &StatoGuscio::chiudiApplicazione, [this] { chiusa = true; });
    }
    void apriAlbum() { stato.impostaProfondita(stato.profondita() + 1); }
};

TEST(StatoGuscio, VaiSullaSezioneMostrataNonFaNullaSenzaPagineSopra)
{
    Guscio g;
    g.stato._vai(0);
    EXPECT_TRUE(g.sostituzioni.isEmpty());

    g.apriAlbum();
    g.stato._vai(0);
    EXPECT_EQ(g.sostituzioni, QList<int>{0});
    EXPECT_EQ(g.stato.profondita(), 1);

    g.stato._vai(4);
    g.stato._vai(4);
    EXPECT_EQ(g.sostituzioni, (QList<int>{0, 4}));
    EXPECT_EQ(g.stato.indicePagina(), 4);
}

TEST(StatoGuscio, LaPlaylistApertaSiChiudeConVai)
{
    Guscio g;
    g.stato._apriPlaylist(u"p1"_s);
    EXPECT_EQ(g.stato.indicePagina(), sezioni::paginaPlaylist);
    EXPECT_EQ(g.stato.playlistAperta(), u"p1"_s);
    g.stato._apriPlaylist(u"p1"_s); // opened again: the page is made again
    EXPECT_EQ(g.sostituzioni, (QList<int>{-1, -1}));

    g.stato._vai(6);
    EXPECT_EQ(g.stato.playlistAperta(), QString());
    EXPECT_EQ(g.stato.indicePagina(), 6);
}

// Typing opens search from where one was, emptying the field comes back
// there (Home for an open playlist); the narrow field keeps its page.
TEST(StatoGuscio, RicercaLargaEStretta)
{
    struct Caso
    {
        const char *nome;
        bool largo;
        int da;         // section opened first; -1 a playlist
        int ritornoAtteso;
        int dopoSvuotato;
    };
    const Caso casi[] = {
        {"da Album", true, 4, 4, 4},
        {"da una playlist", true, -1, 0, 0},
        {"da Home", true, 0, 0, 0},
        {"stretto: resta la ricerca", false, 3, 3, sezioni::paginaRicerca},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Guscio g;
        g.stato.impostaLargo(c.largo);
        if (c.da < 0)
            g.stato._apriPlaylist(u"p"_s);
        else
            g.stato._vai(c.da);
        g.sostituzioni.clear();

        g.stato._cerca(u"q"_s);
        g.stato._cerca(u"qu"_s); // the open page follows the query by itself
        EXPECT_EQ(g.sostituzioni, QList<int>{sezioni::paginaRicerca});
        EXPECT_EQ(g.stato.paginaRitorno(), c.ritornoAtteso);
        EXPECT_EQ(g.stato.query(), u"qu"_s);
        EXPECT_EQ(g.stato.testoCampo(), u"qu"_s);

        g.stato._cerca(QString());
        EXPECT_EQ(g.stato.indicePagina(), c.dopoSvuotato);
        EXPECT_EQ(g.stato.query(), QString());
    }
}

TEST(StatoGuscio, RicercaDalTelefono)
{
    Guscio g;
    g.stato.impostaLargo(false);
    g.stato._scegliRicerca(u"queen"_s);
    EXPECT_TRUE(g.sostituzioni.isEmpty());

    g.stato._vai(1); // a section empties the query
    EXPECT_EQ(g.stato.query(), QString());
    g.stato._scegliRicerca(u"abba"_s);
    g.stato._ricercaTelefono(); // not emptied on entry
    EXPECT_EQ(g.stato.indicePagina(), sezioni::paginaRicerca);
    EXPECT_TRUE(g.stato.ricercaConCampo());
    EXPECT_EQ(g.stato.query(), u"abba"_s);

    g.stato._scegliRicerca(QString());
    EXPECT_EQ(g.stato.indicePagina(), sezioni::paginaRicerca);
    EXPECT_EQ(g.sostituzioni, (QList<int>{1, -2}));
}

// Typing into the field the layout shows: the sidebar's opens the search
// page with the first character; the narrow layout opens its own page once.
TEST(StatoGuscio, DigitaRicerca)
{
    Guscio largo;
    largo.stato.digitaRicerca(u" "_s);
    EXPECT_EQ(largo.stato.indicePagina(), sezioni::paginaRicerca) << "spaces open the page with the recent searches";
    largo.stato.digitaRicerca(u"ab"_s);
    EXPECT_EQ(largo.stato.query(), u"ab"_s);
    EXPECT_FALSE(largo.stato.ricercaConCampo());
    EXPECT_EQ(largo.sostituzioni, QList<int>{sezioni::paginaRicerca});

    Guscio stretto;
    stretto.stato.impostaLargo(false);
    stretto.stato.digitaRicerca(u"ab"_s);
    stretto.stato.digitaRicerca(QString());
    EXPECT_EQ(stretto.stato.indicePagina(), sezioni::paginaRicerca);
    EXPECT_TRUE(stretto.stato.ricercaConCampo());
    EXPECT_EQ(stretto.stato.testoCampo(), QString());
    EXPECT_EQ(stretto.sostituzioni, QList<int>{sezioni::paginaRicerca});
}

// A recent search fills field and query and stays on the search page; the
// field's echo of it changes nothing.
TEST(StatoGuscio, ScegliRicercaRestaSullaPagina)
{
    Guscio g;
    g.stato._vai(2);
    g.stato._cerca(u"x"_s);
    g.stato._cerca(QString());
    EXPECT_EQ(g.stato.indicePagina(), 2);

    g.stato._cerca(u"r"_s);
    g.sostituzioni.clear();
    QSignalSpy query(&g.stato, &StatoGuscio::queryCambiata);
    g.stato._scegliRicerca(u"Radiohead"_s);
    g.stato._cerca(g.stato.testoCampo()); // the sidebar field follows and calls back
    EXPECT_EQ(query.count(), 1);
    EXPECT_EQ(g.stato.testoCampo(), u"Radiohead"_s);
    EXPECT_EQ(g.stato.indicePagina(), sezioni::paginaRicerca);
    EXPECT_TRUE(g.sostituzioni.isEmpty());
}

// The field empties itself when a section is chosen during a search; its
// change handler must not then open the return page on top.
TEST(StatoGuscio, VaiDuranteLaRicercaSostituisceUnaVolta)
{
    Guscio g;
    g.stato._vai(5);
    g.stato._cerca(u"abc"_s);
    QObject::connect(&g.stato, &StatoGuscio::testoCampoCambiato, [&] { g.stato._cerca(g.stato.testoCampo()); });
    g.sostituzioni.clear();
    g.stato._vai(7);
    EXPECT_EQ(g.sostituzioni, QList<int>{7});
    EXPECT_EQ(g.stato.indicePagina(), 7);
}

TEST(StatoGuscio, Indietro)
{
    Guscio g;
    g.stato._vai(3);
    g.apriAlbum();
    g.stato.indietro();
    EXPECT_EQ(g.stato.profondita(), 1);
    EXPECT_EQ(g.stato.indicePagina(), 3);
    g.stato.indietro();
    EXPECT_EQ(g.stato.indicePagina(), 0);
    EXPECT_FALSE(g.chiusa);
    g.stato.indietro();
    EXPECT_TRUE(g.chiusa);

    Guscio p; // from a playlist: Home
    p.stato._apriPlaylist(u"p"_s);
    p.stato.indietro();
    EXPECT_EQ(p.stato.indicePagina(), 0);
}

TEST(Sezioni, SchedaSelezionataETabelle)
{
    const QList<std::pair<int, int>> casi{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 3}, {-1, -1}, {-2, -1}};
    for (const auto &[pagina, scheda] : casi)
        EXPECT_EQ(sezioni::schedaDi(pagina), scheda) << pagina;
    EXPECT_EQ(sezioni::paginaDiScheda(2), 2);
    EXPECT_EQ(sezioni::paginaDiScheda(3), sezioni::paginaLibreria);

    ASSERT_EQ(sezioni::tabella().size(), 11);
    EXPECT_EQ(sezioni::etichetta(1), u"Novità"_s);
    EXPECT_EQ(sezioni::etichetta(9), u"Sul dispositivo"_s);
    EXPECT_EQ(sezioni::etichetta(11), u"Libreria"_s);

    const std::pair<QString, QString> profili[] = {{u""_s, u"A"_s}, {u"zoe"_s, u"Z"_s}, {u"  èva"_s, u"È"_s},
                                                   {u"😀 Ada"_s, u"😀"_s}, {u"e\u0301lia"_s, u"E\u0301"_s}};
    for (const auto &[nome, iniziale] : profili)
        EXPECT_EQ(StatoGuscio::inizialeProfilo(nome), iniziale) << nome.toStdString();
    EXPECT_EQ(StatoGuscio::nomeProfilo(u""_s), u"Account Orbila"_s);
    EXPECT_EQ(StatoGuscio::nomeProfilo(u"zoe"_s), u"zoe"_s);
    EXPECT_EQ(sezioni::schede().at(3).etichetta, u"Libreria"_s);
}

} // namespace
