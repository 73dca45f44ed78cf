// The orders, groups, counts and texts of the home page, the grids and the
// library and device pages, on small libraries made for each case.
#include "aspetto/aspetto.h"
#include "pagine/griglie.h"
#include "pagine/home.h"
#include "pagine/modelli_griglie.h"
#include "pagine/modello_home.h"
#include "pagine/modello_libreria.h"
#include "pagine/mosaico.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct B
{
    QString id;
    QString album;
    QString artista = u"Artista"_s;
    std::optional<QString> copertina = std::nullopt;
    QString genere = {};
    qint64 aggiunto = 0;
    bool locale = false;
};

BranoRef brano(const B &b)
{
    auto r = std::make_shared<Brano>();
    r->id = b.id;
    r->titolo = u"Titolo "_s + b.id;
    r->artista = b.artista;
    r->artistaAlbum = b.artista;
    r->nomeAlbum = b.album;
    r->copertina = b.copertina;
    r->genere = b.genere;
    r->aggiunto = b.aggiunto;
    if (b.locale)
        r->percorso = u"/musica/"_s + b.id + u".mp3"_s;
    return r;
}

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

const QDateTime mezzogiorno(QDate(2026, 3, 14), QTime(12, 0));

// Albums A (2 tracks), B (5), C (3), D (4), S (1).
QList<B> quattroDischi()
{
    return album(u"A"_s, 2) + album(u"B"_s, 5) + album(u"C"_s, 3) + album(u"D"_s, 4) + album(u"S"_s, 1);
}

TEST(Home, PrimaFilaRecentiOppurePiuGrandi)
{
    // Two recent albums: the biggest albums (more than one track) lead, the
    // featured album is still the latest played.
    auto due = libreria(quattroDischi(), {u"C1"_s, u"C2"_s, u"A1"_s});
    ContenutiHome c = contenutiHome(*due, {}, {}, mezzogiorno);
    EXPECT_EQ(c.titoloPrimaFila, u"Dalla tua libreria"_s);
    EXPECT_EQ(titoli(c.primaFila), (QStringList{u"B"_s, u"D"_s, u"C"_s, u"A"_s}));
    ASSERT_TRUE(c.inEvidenza);
    EXPECT_EQ(c.inEvidenza->titolo, u"C"_s);

    // Three: the recent albums in order of first appearance, each once.
    auto tre = libreria(quattroDischi(), {u"C1"_s, u"A1"_s, u"C2"_s, u"S1"_s});
    c = contenutiHome(*tre, {}, {}, mezzogiorno);
    EXPECT_EQ(c.titoloPrimaFila, u"Ascoltati di recente"_s);
    EXPECT_EQ(titoli(c.primaFila), (QStringList{u"C"_s, u"A"_s, u"S"_s}));
    EXPECT_EQ(c.inEvidenza->titolo, u"C"_s);

    // Nothing played: the biggest album is featured.
    c = contenutiHome(*libreria(quattroDischi()), {}, {}, mezzogiorno);
    EXPECT_EQ(c.inEvidenza->titolo, u"B"_s);
}

TEST(Home, SoloAlbumDiUnBrano)
{
    auto l = libreria(album(u"X"_s, 1) + album(u"Y"_s, 1) + album(u"Z"_s, 1));
    EXPECT_EQ(titoli(albumBase(*l)), (QStringList{u"X"_s, u"Y"_s, u"Z"_s}));
    const ContenutiHome c = contenutiHome(*l, {}, {}, mezzogiorno);
    EXPECT_EQ(c.primaFila.size(), 3);
    EXPECT_EQ(c.delGiorno.size(), 3);
    EXPECT_TRUE(c.inEvidenza);
}

TEST(Home, LibreriaVuota)
{
    const ContenutiHome c = contenutiHome(*libreria({}), {}, {}, mezzogiorno);
    EXPECT_FALSE(c.inEvidenza);
    EXPECT_TRUE(c.primaFila.isEmpty());
    EXPECT_TRUE(c.novita.isEmpty());
    EXPECT_TRUE(c.artisti.isEmpty());
    EXPECT_TRUE(c.delGiorno.isEmpty());
    EXPECT_EQ(c.titoloPrimaFila, u"Dalla tua libreria"_s);
}

TEST(Home, Saluto)
{
    const struct
    {
        int ora, minuto;
        const char16_t *atteso;
    } casi[] = {{0, 0, u"Buonanotte"},     {5, 59, u"Buonanotte"},       {6, 0, u"Buongiorno"},
                {12, 59, u"Buongiorno"},   {13, 0, u"Buon pomeriggio"},  {17, 59, u"Buon pomeriggio"},
                {18, 0, u"Buonasera"},     {23, 59, u"Buonasera"}};
    for (const auto &caso : casi) {
        const QDateTime adesso(QDate(2026, 1, 1), QTime(caso.ora, caso.minuto));
        EXPECT_EQ(contenutiHome(*libreria({}), {}, {}, adesso).saluto, QString::fromUtf16(caso.atteso))
            << caso.ora << ":" << caso.minuto;
    }
}

TEST(Home, AlbumDelGiornoFermiPerUnGiorno)
{
    QList<B> brani;
    for (int i = 0; i < 30; ++i)
        brani += album(u"Album %1 "_s.arg(i, 2, 10, QChar(u'0')), 2);
    auto l = libreria(brani);
    const auto mattina = contenutiHome(*l, {}, {}, QDateTime(QDate(2026, 3, 14), QTime(0, 1))).delGiorno;
    const auto sera = contenutiHome(*l, {}, {}, QDateTime(QDate(2026, 3, 14), QTime(23, 59))).delGiorno;
    const auto domani = contenutiHome(*l, {}, {}, QDateTime(QDate(2026, 3, 15), QTime(0, 1))).delGiorno;
    EXPECT_EQ(mattina.size(), 18);
    EXPECT_EQ(titoli(mattina), titoli(sera));
    EXPECT_NE(titoli(mattina), titoli(domani));
    EXPECT_NE(titoli(mattina), titoli(l->elencoAlbum.mid(0, 18))); // shuffled
}

TEST(Home, MixPerTeConAlmenoDueFamiglie)
{
    QList<B> rock;
    QList<B> pop;
    for (int i = 0; i < 3; ++i) {
        rock.append({u"r%1"_s.arg(i), u"R"_s, u"A"_s, std::nullopt, u"Rock"_s});
        pop.append({u"p%1"_s.arg(i), u"P"_s, u"A"_s, std::nullopt, u"Pop"_s});
    }
    ModelloHome modello;
    modello.impostaAdesso(mezzogiorno);
    modello.impostaLibreria(LibreriaQml(libreria(rock + pop.mid(0, 2))));
    EXPECT_TRUE(modello.mix().isEmpty()); // pop has 2 tracks: one family only

    QSignalSpy cambi(&modello, &ModelloHome::cambiato);
    modello.impostaLibreria(LibreriaQml(libreria(rock + pop)));
    ASSERT_EQ(modello.mix().size(), 2);
    const QVariantMap primo = modello.mix().first().toMap();
    EXPECT_EQ(primo.value(u"numero"_s).toInt(), 3);
    EXPECT_FALSE(primo.value(u"nome"_s).toString().isEmpty());
    EXPECT_EQ(cambi.count(), 1);
    modello.ricostruisci(); // nothing changed: nothing announced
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
    EXPECT_EQ(figureMosaico(id({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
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
    EXPECT_EQ(nomi, (QStringList{u"Alfa"_s, u"Zeta"_s, u"alfa bis"_s, u"beta"_s, u"Ålfa"_s}));
    EXPECT_EQ(&artistiPerNome(*l), &artistiPerNome(*l)); // sorted once per library

    ModelloArtisti modello;
    QAbstractItemModelTester tester(&modello);
    modello.impostaLibreria(LibreriaQml(l));
    EXPECT_EQ(modello.count(), 5);
    EXPECT_EQ(modello.artista(0).nome(), u"Alfa"_s);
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
    EXPECT_EQ(modello.album(0).titolo(), u"locale"_s);
    EXPECT_EQ(modello.album(71).titolo(), u"Zz vecchio"_s);

    modello.impostaScelta(ModelloAlbum::Novita);
    EXPECT_EQ(modello.count(), 60);
    EXPECT_EQ(modello.album(0).titolo(), u"nuovo 69"_s);

    modello.impostaScelta(ModelloAlbum::Dispositivo);
    EXPECT_EQ(modello.count(), 1);
    EXPECT_EQ(modello.album(0).titolo(), u"locale"_s);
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

TEST(Griglie, TestiDiConteggio)
{
    EXPECT_EQ(testoNonCollocati(0), u"Dal genere scritto nei file"_s);
    EXPECT_EQ(testoNonCollocati(1), u"1 brani senza un genere riconosciuto non compaiono qui"_s);
    EXPECT_EQ(testoNonCollocati(12), u"12 brani senza un genere riconosciuto non compaiono qui"_s);
    EXPECT_EQ(testoConteggio(0), u"0 brani"_s);
    EXPECT_EQ(testoConteggio(1), u"1 brano"_s);
    EXPECT_EQ(testoConteggio(3), u"3 brani"_s);

    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, std::nullopt, u"Rock"_s},
                       {u"2"_s, u"A"_s, u"X"_s, std::nullopt, u""_s},
                       {u"3"_s, u"A"_s, u"X"_s, std::nullopt, u"Colonna sonora"_s}});
    EXPECT_EQ(nonCollocati(*l), 2);

    const QStringList cartelle{u"/home/u/Musica"_s, u"/media/altro"_s};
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
    QTemporaryDir dir;
    ArchivioRipiego archivio{dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    Stato stato{archivio, aspetto, trasparenza};
    auto l = libreria({{u"1"_s, u"A"_s, u"X"_s, u"a"_s}, {u"2"_s, u"B"_s, u"X"_s, u"b"_s}});
    stato.imposta(nullptr, l, {},
                  {playlist(u"p1"_s, {u"1"_s, u"assente"_s, u"2"_s}), playlist(u"p2"_s, {u"2"_s}),
                   playlist(u"p3"_s, {})});

    ModelloLibreria modello;
    QAbstractItemModelTester tester(&modello);
    modello.impostaStato(&stato);
    ASSERT_EQ(modello.count(), 3);
    const auto riga = [&](int i, int ruolo) { return modello.data(modello.index(i), ruolo); };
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
    EXPECT_EQ(righe.count(), 1);
    EXPECT_EQ(azzerato.count(), 0);
    EXPECT_EQ(riga(1, ModelloLibreria::ruoloTitolo).toString(), u"Nuovo nome"_s);
}

} // namespace
