// The sidebar's playlist entries from the real state store.
#include "aspetto/aspetto.h"
#include "guscio/playlist_laterali.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The title is built from the id. Passing std::nullopt as copertina leaves the track without a
// cover of its own, which is how the test separates a track's picture from its album's.
BranoRef brano(const QString &id, const QString &album, std::optional<QString> copertina)
{
    auto b = std::make_shared<Brano>();
    b->id = id;
    b->titolo = u"Titolo "_s + id;
    b->artista = u"Artista"_s;
    b->artistaAlbum = u"Artista"_s;
    b->nomeAlbum = album;
    b->copertina = copertina;
    return b;
}

// The brani are track ids and nothing here checks them against a library, so a list may name a
// track that does not exist.
PlaylistRef playlist(const QString &id, const QStringList &brani)
{
    auto p = std::make_shared<Playlist>();
    p->id = id;
    p->titolo = u"Lista "_s + id;
    p->brani = brani;
    return p;
}

// The first track's cover, else its album's; nothing for an empty playlist
// or a track the library lacks; local pictures as file addresses.
TEST(PlaylistLaterali, ImmagineDelPrimoBrano)
{
    QTemporaryDir dir;
    ArchivioRipiego archivio{dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma()};
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    // Destruction runs in reverse order of declaration, so stato goes before the three objects it
    // is built from.
    Stato stato{archivio, aspetto, trasparenza};
    // Tracks 1 and 2 share album A but only 1 has a cover, so 2 can get a picture only through the
    // album. Album B has no picture at all, and C's is a local path.
    const QList<BranoRef> brani{brano(u"1"_s, u"A"_s, u"http://s/a.jpg"_s), brano(u"2"_s, u"A"_s, std::nullopt),
                                brano(u"3"_s, u"B"_s, std::nullopt), brano(u"4"_s, u"C"_s, u"/tmp/c.jpg"_s)};
    stato.imposta(nullptr, Libreria::daServer(brani, {}, {}), {},
                  {playlist(u"p1"_s, {u"2"_s, u"3"_s}), playlist(u"p2"_s, {}), playlist(u"p3"_s, {u"3"_s}),
                   playlist(u"p4"_s, {u"4"_s}), playlist(u"p5"_s, {u"assente"_s})});

    PlaylistLaterali laterali;
    // Attached before impostaStato, so that the announcement of the first build is counted too.
    QSignalSpy cambi(&laterali, &PlaylistLaterali::cambiate);
    laterali.impostaStato(&stato);
    // In order: p1 starts with track 2 and takes album A's cover; p2 is empty; p3 finds no picture
    // on track or album; p4 turns /tmp/c.jpg into a file address; p5 names an unknown track.
    const QStringList attese{u"http://s/a.jpg"_s, QString(), QString(), u"file:///tmp/c.jpg"_s, QString()};
    ASSERT_EQ(laterali.voci().size(), attese.size());
    for (qsizetype i = 0; i < attese.size(); ++i) {
        const QVariantMap voce = laterali.voci().at(i).toMap();
        EXPECT_EQ(voce.value(u"id"_s).toString(), u"p%1"_s.arg(i + 1));
        EXPECT_EQ(voce.value(u"immagine"_s).toString(), attese.at(i)) << i;
    }
    EXPECT_EQ(laterali.voci().first().toMap().value(u"titolo"_s).toString(), u"Lista p1"_s);

    // Rebuilt when the store changes, announced only when something differs.
    EXPECT_EQ(cambi.count(), 1);
    // The same library and playlists are set again, so the entries come out equal and the count
    // stays at 1.
    stato.imposta(nullptr, stato.libreria(), {}, stato.elencoPlaylist());
    EXPECT_EQ(cambi.count(), 1);
    stato.imposta(nullptr, stato.libreria(), {}, {});
    EXPECT_EQ(cambi.count(), 2);
    EXPECT_TRUE(laterali.voci().isEmpty());
}

} // namespace
