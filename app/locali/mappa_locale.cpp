#include "locali/mappa_locale.h"

#include "json/oggetto_ordinato.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

QJsonValue oNullo(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue oNullo(const std::optional<int> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// Whole seconds, rounded down also before 1970.
qint64 secondiDa(qint64 millisecondi)
{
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
    return QByteArray::number(file.modificaMs) + ':' + QByteArray::number(file.dimensione);
}

QByteArray mappa(const InfoFile &file, const TagAudio &tag, const std::optional<QString> &copertina)
{
    const QString nome = file.percorso.mid(file.percorso.lastIndexOf(QDir::separator()) + 1);
    const qsizetype punto = nome.lastIndexOf(u'.');
    const QString base = punto < 0 ? nome : nome.left(punto);

    QString titolo = tag.titolo.trimmed();
    QString artista = tag.artista.trimmed();
    if (titolo.isEmpty()) {
        titolo = base;
        const qsizetype trattino = base.indexOf(u" - ");
        if (artista.isEmpty() && trattino > 0) {
            artista = base.left(trattino).trimmed();
            titolo = base.mid(trattino + 3).trimmed();
        }
    }
    if (artista.isEmpty())
        artista = u"Artista sconosciuto"_s;
    std::optional<QString> artistaAlbum;
    if (tag.artistaAlbum)
        artistaAlbum = tag.artistaAlbum->trimmed();

    OggettoOrdinato m;
    m.aggiungi(u"id", id(file.percorso))
        .aggiungi(u"title", titolo)
        .aggiungi(u"artist", artista)
        .aggiungi(u"album", tag.album.trimmed())
        .aggiungi(u"albumArtist", oNullo(artistaAlbum))
        .aggiungi(u"genre", tag.generi.join(u" & "_s))
        .aggiungi(u"year", oNullo(tag.anno))
        .aggiungi(u"durationSecs", tag.durataSecondi)
        .aggiungi(u"cover", oNullo(copertina))
        .aggiungi(u"sampleRate", tag.frequenza > 0 ? tag.frequenza : 44100)
        .aggiungi(u"format", nome.mid(punto + 1).toLower())
        .aggiungi(u"trackNo", oNullo(tag.traccia))
        .aggiungi(u"discNo", oNullo(tag.disco))
        .aggiungi(u"addedAt", QJsonValue(secondiDa(file.modificaMs)))
        .aggiungi(u"path", file.percorso)
        .aggiungi(u"firma", QString::fromLatin1(firma(file)));
    return m.testo();
}

} // namespace mappaLocale
