#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct Album;

// One track. Immutable once decoded, except `posizione` and the album link,
// which the library assembly sets once. Shared by reference, never copied
// around: the library, the queue and the views all hold the same object.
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
    // assembly is a programming error. It stays readable while the track is
    // held (a queue may outlive its library).
    const std::shared_ptr<const Album> &album() const;
    void impostaAlbum(std::shared_ptr<const Album> album) { _album = std::move(album); }
    // Lets the assembly hand over a split it already made.
    void impostaArtistiMinuscoli(QStringList artisti) const { _artistiMinuscoli = std::move(artisti); }

private:
    mutable std::optional<QStringList> _artistiMinuscoli;
    std::shared_ptr<const Album> _album;
};

using BranoRef = std::shared_ptr<Brano>;

// Decoding of the shared track format. A missing or non-text "id" or any key
// of the wrong type throws ErroreDecodifica naming the key; one bad element
// fails the whole list. Malformed JSON throws ErroreDecodifica too.
namespace braniJson {
Brano daJson(const QByteArray &oggetto);
QList<BranoRef> elencoDaJson(const QByteArray &elenco);
} // namespace braniJson
