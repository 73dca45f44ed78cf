/*
 * Chooses what the home page shows. listeHome puts the library-based lists together, preferring
 * what was played recently and falling back on the largest albums. The greeting and the day's
 * albums stay outside it because they also depend on the hour or the date, and would go stale in
 * lists made once per library.
 */
#include "pagine/home.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

// Night covers 0–5, morning 6–12, afternoon 13–17 and evening 18–23.
QString saluto(int ora)
{
    if (ora < 6)
        return u"Buonanotte"_s;
    if (ora < 13)
        return u"Buongiorno"_s;
    if (ora >= 18)
        return u"Buonasera"_s;
    return u"Buon pomeriggio"_s;
}

QList<AlbumRef> albumBase(const Libreria &libreria)
{
    QList<AlbumRef> dischi = libreria.dischi();
    return dischi.isEmpty() ? libreria.elencoAlbum : dischi;
}

QList<AlbumRef> albumPiuGrandi(QList<AlbumRef> base)
{
    std::stable_sort(base.begin(), base.end(),
                     [](const AlbumRef &a, const AlbumRef &b) { return a->brani.size() > b->brani.size(); });
    return base;
}

QList<AlbumRef> albumRecenti(const Libreria &libreria)
{
    QList<AlbumRef> album;
    // Albums are told apart by address, so two with the same title both stay.
    QSet<const Album *> visti;
    for (const BranoRef &brano : libreria.recenti) {
        AlbumRef a = brano ? brano->albumSeAssemblato() : nullptr;
        if (a && !visti.contains(a.get())) {
            visti.insert(a.get());
            album.append(std::move(a));
        }
    }
    return album;
}

QList<AlbumRef> albumDelGiorno(QList<AlbumRef> base, QDate giorno)
{
    // Grows with every date, so no two days share a seed: 14 March 2025 gives 810000 + 93 + 14 =
    // 810107, and the next day 810108.
    const quint32 seme = quint32(giorno.year() * 400 + giorno.month() * 31 + giorno.day());
    QRandomGenerator generatore(seme);
    // Each place from the last down swaps with one at or before it. An empty list starts at -1 and
    // skips the loop. The result also depends on the incoming order, which must be the same to
    // repeat the day's choice.
    for (qsizetype i = base.size() - 1; i > 0; --i)
        std::swap(base[i], base[qsizetype(generatore.bounded(quint32(i + 1)))]);
    return base.mid(0, 18);
}

QString testoEvidenza(const Album &album)
{
    return album.artista + u" · "_s + album.anno;
}

ListeHome listeHome(const Libreria &libreria)
{
    ListeHome l;
    const QList<AlbumRef> grandi = albumPiuGrandi(albumBase(libreria));
    const QList<AlbumRef> recenti = albumRecenti(libreria);
    l.inEvidenza = !recenti.isEmpty() ? recenti.first() : !grandi.isEmpty() ? grandi.first() : nullptr;
    // One or two recent albums would make too short a row, though the first can still be the
    // featured one.
    if (recenti.size() >= 3) {
        l.titoloPrimaFila = u"Ascoltati di recente"_s;
        l.primaFila = recenti.mid(0, 16);
    } else {
        l.titoloPrimaFila = u"Dalla tua libreria"_s;
        l.primaFila = grandi.mid(0, 16);
    }
    l.novita = libreria.perArrivo().mid(0, 16);
    QList<FamigliaConBrani> famiglie = famiglieDi(IndiceRadio::di(libreria));
    if (famiglie.size() >= 2)
        l.mix = std::move(famiglie);
    l.artisti = (!libreria.artistiTop.isEmpty() ? libreria.artistiTop : libreria.artisti).mid(0, 20);
    return l;
}
