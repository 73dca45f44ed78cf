#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct Album;

// One track. Immutable once decoded, except `posizione` and the album link,
// which the library assembly sets once (a track that another living library
// holds is copied first, so no library changes under its holders). Shared by
// reference: the library, the queue and the views all hold the same object.
class Brano
{
public:
    QString artistaAlbum;
    QString genere;
    std::optional<QString> percorso; // present only for local files
    int traccia = 0;
    int disco = 0;
    qint64 aggiunto = 0; // seconds since the Unix epoch
    QString id;
    QString titolo;
    QString artista;
    int durataSecondi = 0;
    int posizione = 0; // set by the library assembly
    std::optional<QString> copertina;
    QString nomeAlbum;
    QString anno;
    QString formato = QStringLiteral("mp3");
    int frequenza = 44100;
    std::optional<double> lufs;
    std::optional<double> piccoDb;

    bool lossless() const { return formato == u"flac"; }
    bool locale() const { return percorso.has_value(); }

    // The separate artists of `artista`, lower-cased; computed on first use
    // and kept (search and radio ask for it on every keystroke).
    const QStringList &artistiMinuscoli() const;

    // The album the assembly placed this track into; reading it before the
    // assembly is a programming error. Every track a library hands out keeps
    // its album alive, so a queue that outlives its library still reads it.
    std::shared_ptr<const Album> album() const;
    // The same, or null for a track no library has assembled yet.
    std::shared_ptr<const Album> albumSeAssemblato() const { return _album.lock(); }
    // Lets the assembly hand over a split it already made.
    void impostaArtistiMinuscoli(QStringList artisti) const { _artistiMinuscoli = std::move(artisti); }

private:
    friend struct Album;
    friend class Libreria;
    // Whether a library still living holds this track in one of its albums.
    bool inUnAlbum() const { return !_album.expired(); }

    mutable std::optional<QStringList> _artistiMinuscoli;
    std::weak_ptr<const Album> _album;
};

using BranoRef = std::shared_ptr<Brano>;

// The ids of the tracks, in their order.
QStringList idDi(const QList<BranoRef> &brani);

// Where a track document comes from. Only our own index of local files may
// name a file on this machine ("path"); in the server's list and the library
// cache that key is ignored, so their tracks are always streamed through our
// client and never opened as a file or an address the server chose.
enum class FonteBrani { server, indiceLocale };

// Decoding of the shared track format. A missing or non-text "id" or any key
// of the wrong type throws ErroreDecodifica naming the key; one bad element
// fails the whole list. Malformed JSON throws ErroreDecodifica too.
namespace braniJson {
Brano daJson(const QByteArray &oggetto, FonteBrani fonte = FonteBrani::server);
QList<BranoRef> elencoDaJson(const QByteArray &elenco, FonteBrani fonte = FonteBrani::server);
} // namespace braniJson
