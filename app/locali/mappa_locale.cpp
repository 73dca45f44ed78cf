/*
 * Builds the index entry of one music file as JSON text, from its path, size, time and tags. The
 * id comes from the path alone, so a retagged file keeps it and a moved one gets another, while
 * `mappa` stores whatever signature its caller passes. The small overloads turn each value into
 * JSON text first, with null for an absent optional, and `OggettoOrdinato` then takes them in
 * index order.
 */
#include "locali/mappa_locale.h"

#include "json/oggetto_ordinato.h"

#include <QCryptographicHash>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QByteArray stringa(const QString &s)
{
    return OggettoOrdinato::stringa(s);
}

QByteArray stringa(const std::optional<QString> &s)
{
    return s ? OggettoOrdinato::stringa(*s) : QByteArray("null");
}

QByteArray numero(qint64 n)
{
    return QByteArray::number(n);
}

QByteArray numero(const std::optional<int> &n)
{
    return n ? QByteArray::number(*n) : QByteArray("null");
}

// Whole seconds, rounded down also before 1970.
qint64 secondiDa(qint64 millisecondi)
{
    // Division truncates towards zero, so a negative remainder needs one step more: -1500 ms gives
    // -1 and remainder -500, hence -2.
    return millisecondi / 1000 - (millisecondi % 1000 < 0 ? 1 : 0);
}

} // namespace

namespace mappaLocale {

QString id(const QString &percorso)
{
    const QByteArray digest = QCryptographicHash::hash(percorso.toUtf8(), QCryptographicHash::Sha1).toHex();
    return u"locale:"_s + QString::fromLatin1(digest.left(20));
}

QByteArray firma(const InfoFile &file)
{
    // 2048 bytes changed at 1000 ms give "1000:2048"; the content is not looked at.
    return QByteArray::number(file.modificaMs) + ':' + QByteArray::number(file.dimensione);
}

QByteArray mappa(const InfoFile &file, const TagAudio &tag, const std::optional<QString> &copertina,
                 const QByteArray &firmaFile)
{
    const QString nome = file.percorso.mid(file.percorso.lastIndexOf(QDir::separator()) + 1);
    const qsizetype punto = nome.lastIndexOf(u'.');
    const QString base = punto < 0 ? nome : nome.left(punto);

    QString titolo = tag.titolo.trimmed();
    QString artista = tag.artista.trimmed();
    if (titolo.isEmpty()) {
        titolo = base;
        // "A - B - C" gives artist "A" and title "B - C". A name that begins with the separator is
        // not split.
        const qsizetype trattino = base.indexOf(u" - ");
        if (artista.isEmpty() && trattino > 0) {
            artista = base.left(trattino).trimmed();
            titolo = base.mid(trattino + 3).trimmed();
        }
    }
    if (artista.isEmpty())
        artista = u"Artista sconosciuto"_s;
    // A missing album artist stays null in the entry; a blank one becomes an empty text.
    std::optional<QString> artistaAlbum;
    if (tag.artistaAlbum)
        artistaAlbum = tag.artistaAlbum->trimmed();

    OggettoOrdinato m;
    // Values arrive already encoded. The signature holds just numbers and a colon, or nothing, so
    // it gets quotes without escaping.
    m.aggiungiTesto(u"id", stringa(id(file.percorso)))
        .aggiungiTesto(u"title", stringa(titolo))
        .aggiungiTesto(u"artist", stringa(artista))
        .aggiungiTesto(u"album", stringa(tag.album.trimmed()))
        .aggiungiTesto(u"albumArtist", stringa(artistaAlbum))
        .aggiungiTesto(u"genre", stringa(tag.generi.join(u" & "_s)))
        .aggiungiTesto(u"year", numero(tag.anno))
        .aggiungiTesto(u"durationSecs", numero(tag.durataSecondi))
        .aggiungiTesto(u"cover", stringa(copertina))
        .aggiungiTesto(u"sampleRate", numero(tag.frequenza > 0 ? tag.frequenza : 44100))
        .aggiungiTesto(u"format", stringa(nome.mid(punto + 1).toLower()))
        .aggiungiTesto(u"trackNo", numero(tag.traccia))
        .aggiungiTesto(u"discNo", numero(tag.disco))
        .aggiungiTesto(u"addedAt", numero(secondiDa(file.modificaMs)))
        .aggiungiTesto(u"path", stringa(file.percorso))
        .aggiungiTesto(u"firma", QByteArray(firmaFile).prepend('"').append('"'));
    return m.testo();
}

} // namespace mappaLocale
