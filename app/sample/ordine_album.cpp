/*
 * Compares titles without regard to case and puts one album's tracks in order. A first sort
 * gathers each disc, its numbered tracks ahead of its unnumbered ones; a second pass merges the
 * two runs by title on discs that have both. Both passes use the same title comparison, so the
 * merge can count on the unnumbered run being in title order already.
 */
#include "sample/ordine_album.h"

#include <algorithm>

namespace {

char16_t minuscolaAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool numerato(const Brano &b)
{
    return b.traccia > 0;
}

} // namespace

bool primaInMinuscolo(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        // Starting over on the whole texts is sound: the ASCII characters passed so far were equal
        // once lower-cased.
        if (x >= 0x80 || y >= 0x80) // beyond ASCII a letter may lower to more than one
            return a.toString().toLower() < b.toString().toLower();
        if (minuscolaAscii(x) != minuscolaAscii(y))
            return minuscolaAscii(x) < minuscolaAscii(y);
    }
    return a.size() < b.size();
}

void ordinaNellAlbum(QList<BranoRef> &brani)
{
    std::sort(brani.begin(), brani.end(), [](const BranoRef &a, const BranoRef &b) {
        if (a->disco != b->disco)
            return a->disco < b->disco;
        // A mixed pair is not compared by title here, because std::sort needs a rule without
        // circles.
        if (numerato(*a) != numerato(*b))
            return numerato(*a);
        if (numerato(*a) && a->traccia != b->traccia)
            return a->traccia < b->traccia;
        return primaInMinuscolo(a->titolo, b->titolo);
    });

    // Each disc is now its numbered run, then its unnumbered run.
    QList<BranoRef> ordinati;
    for (qsizetype inizio = 0; inizio < brani.size();) {
        qsizetype fine = inizio;
        while (fine < brani.size() && brani[fine]->disco == brani[inizio]->disco)
            ++fine;
        qsizetype senzaNumero = inizio;
        while (senzaNumero < fine && numerato(*brani[senzaNumero]))
            ++senzaNumero;
        if (senzaNumero != inizio && senzaNumero != fine) {
            if (ordinati.isEmpty())
                ordinati.reserve(brani.size());
            // A numbered track goes first on equal titles.
            qsizetype i = inizio, j = senzaNumero;
            while (i < senzaNumero || j < fine) {
                // With 1 "c", 3 "a" and an unnumbered "b", "b" precedes "c" and is taken first;
                // then the numbered run follows as 1, 3.
                const bool prendiSenzaNumero
                    = i == senzaNumero || (j < fine && primaInMinuscolo(brani[j]->titolo, brani[i]->titolo));
                ordinati.append(std::move(brani[prendiSenzaNumero ? j++ : i++]));
            }
            // The merged run is exactly as long as the disc, so it refills the moved-from places.
            std::move(ordinati.begin(), ordinati.end(), brani.begin() + inizio);
            ordinati.clear();
        }
        inizio = fine;
    }
}
