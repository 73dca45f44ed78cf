/*
 * Builds the in-memory libraries that the radio tests rank. A test lists its tracks as `B` values,
 * directly or through `serie`, and `libreria` turns each into a `Brano` and passes them to
 * `Libreria::daServer` with statistics in JSON. `idsDi` and `diversi` reduce a resulting queue to
 * something easy to compare.
 */
#pragma once

// Small libraries for the radio, made of just the fields ranking reads.
#include "sample/libreria.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace prova {

using namespace Qt::StringLiterals;

// The tests fill this by position, as {id, artist, genre, year}, so the order of the fields
// matters.
struct B
{
    QString id;
    QString artista;
    QString genere;
    QString anno;
    qint64 aggiunto = 0;
};

inline BranoRef brano(const B &b)
{
    auto r = std::make_shared<Brano>();
    r->id = b.id;
    r->titolo = u"Titolo "_s + b.id;
    r->artista = b.artista;
    r->genere = b.genere;
    r->anno = b.anno;
    r->aggiunto = b.aggiunto;
    r->nomeAlbum = u"Album "_s + b.id; // one album each: order stays as given
    r->durataSecondi = 200;
    return r;
}

inline std::shared_ptr<const Libreria> libreria(const QList<B> &brani, const QStringList &recenti = {},
                                                const QStringList &artistiTop = {})
{
    QList<BranoRef> elenco;
    for (const B &b : brani)
        elenco.append(brano(b));
    // `daServer` takes the statistics as JSON objects: recent tracks by "id", top artists by
    // "name". With the default arguments both arrays are empty.
    QJsonArray r, a;
    for (const QString &id : recenti)
        r.append(QJsonObject{{u"id"_s, id}});
    for (const QString &nome : artistiTop)
        a.append(QJsonObject{{u"name"_s, nome}});
    return Libreria::daServer(elenco, QJsonObject{{u"recent"_s, r}, {u"topArtists"_s, a}}, {});
}

inline QStringList idsDi(const QList<BranoRef> &brani)
{
    QStringList r;
    for (const BranoRef &b : brani)
        r.append(b->id);
    return r;
}

// How many different ids.
inline qsizetype diversi(const QList<BranoRef> &brani)
{
    // The set drops repeated ids, so a result equal to the list's size means no track appears
    // twice.
    const QStringList i = idsDi(brani);
    return QSet<QString>(i.cbegin(), i.cend()).size();
}

// n tracks "<prefisso>1".. by one artist, one genre, one year.
inline QList<B> serie(const QString &prefisso, int n, const QString &artista, const QString &genere,
                      const QString &anno = u"2000"_s)
{
    QList<B> r;
    for (int i = 1; i <= n; ++i)
        r.append({prefisso + QString::number(i), artista, genere, anno});
    return r;
}

} // namespace prova
