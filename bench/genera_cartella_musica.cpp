/*
 * Builds a tree of tagged audio files on disk, with each path, tag, format and cover derived from
 * the running file number, so equal options give the same layout and tags. One loop turns the
 * number into album, artist and track, fills the tag and passes it to the file writer.
 * Even-numbered albums carry a cover, painted once and kept between iterations for the album's
 * other tracks.
 */
#include "genera_cartella_musica.h"

#include "file_audio_di_prova.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// A 300×300 JPEG of about the size a real cover has, different per album.
QByteArray copertina(int album)
{
    QImage immagine(300, 300, QImage::Format_RGB32);
    immagine.fill(QColor::fromHsv((album * 37) % 360, 160, 200));
    QPainter p(&immagine);
    for (int i = 0; i < 30; ++i)
        p.fillRect((i * 53 + album) % 300, (i * 97) % 300, 40, 40,
                   QColor::fromHsv((album * 11 + i * 23) % 360, 200, 120));
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray dati;
    QBuffer b(&dati);
    b.open(QIODevice::WriteOnly);
    immagine.save(&b, "JPEG", 85);
    return dati;
}

} // namespace

QStringList generaCartellaMusica(const QString &cartella, const OpzioniCartellaMusica &opzioni)
{
    static const QStringList formati{u"flac"_s, u"mp3"_s, u"ogg"_s, u"m4a"_s};
    static const QStringList generi{u"Rock"_s, u"Jazz"_s, u"Pop"_s, u"Elettronica"_s, u"Classica"_s};
    QStringList fatti;
    QByteArray immagine;
    for (int n = 0; n < opzioni.file; ++n) {
        // With the defaults, n = 47 gives album 4, artist 1 and track 8, so "Artista 1/Album 4/08
        // Brano 8 di Album 4.flac". Both divisors must be above zero.
        const int album = n / opzioni.braniPerAlbum;
        const int artista = album / opzioni.albumPerArtista;
        const int traccia = n % opzioni.braniPerAlbum + 1;
        prova::TagDiProva tag;
        tag.artista = u"Artista %1"_s.arg(artista);
        tag.album = u"Album %1"_s.arg(album);
        tag.titolo = u"Brano %1 di %2"_s.arg(traccia).arg(tag.album);
        tag.artistaAlbum = tag.artista;
        tag.generi = QStringList{generi[album % generi.size()]};
        tag.anno = 1970 + album % 50;
        tag.traccia = traccia;
        tag.disco = 1;
        if (album % 2 == 0) {
            // Repaints only at an album's first track, which the ascending n always reaches before
            // the others.
            if (traccia == 1 || immagine.isEmpty())
                immagine = copertina(album);
            tag.copertina = immagine;
        }
        const QString file = QDir(cartella).filePath(u"%1/%2/%3 %4.%5"_s.arg(tag.artista, tag.album)
                                                         .arg(traccia, 2, 10, QChar(u'0'))
                                                         .arg(tag.titolo, formati[album % formati.size()]));
        if (!prova::creaFileAudio(file, tag))
            qFatal("impossibile creare %s", qPrintable(file));
        fatti.append(file);
    }
    return fatti;
}
