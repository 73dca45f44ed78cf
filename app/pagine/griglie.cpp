/*
 * Provides the data and measures behind the grids. The sorted artists, the albums with local files
 * and the count of tracks without a family are computed from the library on first request and kept
 * with it through derivato. The remaining functions depend on their arguments alone, apart from a
 * lookup by id, and give texts, column widths and darkened colours.
 */
#include "pagine/griglie.h"

#include "radio/famiglie_generi.h"
#include "sample/formati.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The type itself tells derivato which value is meant, so each result needs its own struct, even
// one holding a single number.
struct ArtistiPerNome
{
    QList<Artista> elenco;
};
struct AlbumDelDispositivo
{
    QList<AlbumRef> elenco;
};
struct NonCollocati
{
    int n = 0;
};

} // namespace

const QList<Artista> &artistiPerNome(const Libreria &libreria)
{
    return libreria
        .derivato<ArtistiPerNome>([&] {
            // Sorts a copy: the library's own artist order stays as it was, and equal names keep
            // that order.
            ArtistiPerNome r{libreria.artisti};
            std::stable_sort(r.elenco.begin(), r.elenco.end(),
                             [](const Artista &a, const Artista &b) { return a.nome < b.nome; });
            return r;
        })
        .elenco;
}

const QList<AlbumRef> &albumDelDispositivo(const Libreria &libreria)
{
    return libreria
        .derivato<AlbumDelDispositivo>([&] {
            // elencoAlbum is already by title in lower case.
            AlbumDelDispositivo r;
            for (const AlbumRef &a : libreria.elencoAlbum)
                if (std::any_of(a->brani.begin(), a->brani.end(), [](const BranoRef &b) { return b->locale(); }))
                    r.elenco.append(a);
            return r;
        })
        .elenco;
}

// Unknown ids are skipped, so the result can be shorter than the list; a repeated id gives its
// track twice.
QList<BranoRef> braniNoti(const Libreria &libreria, const QStringList &ids)
{
    QList<BranoRef> r;
    for (const QString &id : ids)
        if (BranoRef b = libreria.perId().value(id))
            r.append(std::move(b));
    return r;
}

int nonCollocati(const Libreria &libreria)
{
    return libreria
        .derivato<NonCollocati>([&] {
            NonCollocati r;
            for (const BranoRef &b : libreria.brani)
                if (famigliaDi(*b).isEmpty())
                    ++r.n;
            return r;
        })
        .n;
}

QString testoNonCollocati(int n)
{
    if (n == 0)
        return u"Dal genere scritto nei file"_s;
    return QString::number(n) + u" brani senza un genere riconosciuto non compaiono qui"_s;
}

// Reading in progress hides an error, and an error hides the count.
QString sottotitoloDispositivo(bool inLettura, const QString &errore, qsizetype brani, const QStringList &cartelle)
{
    if (inLettura)
        return u"Sto leggendo i file…"_s;
    if (!errore.isEmpty())
        return errore;
    const QString elenco = cartelle.join(u", "_s);
    if (brani > 0)
        return nBrani(brani) + u" nella cartella "_s + elenco;
    return u"Nessun file audio trovato nella cartella "_s + elenco + u"."_s;
}

MisuraGriglia misuraGriglia(double disponibile, double misura, double spazio, bool alPiu)
{
    const double w = std::max(0.0, disponibile);
    // n cards have n - 1 gaps, so one more gap is added to make every column misura + spazio wide.
    // For 1000 pixels, cards of 180 and gaps of 20: 1020 / 200 = 5.1. Rounding gives 5 columns and
    // cards of 184; with alPiu, 6 columns and cards of 150. The minimum of 1 avoids dividing by
    // zero.
    const double quante = (w + spazio) / std::max(1.0, misura + spazio);
    // The small allowance keeps an exact fit from asking for one more column.
    const int colonne = std::max(1, int(alPiu ? std::ceil(quante - 1e-9) : std::round(quante)));
    const double passo = (w + spazio) / colonne;
    return {colonne, std::max(0.0, passo - spazio), passo};
}

QColor versoNero(const QColor &colore, double quota)
{
    // A share of 0.25 leaves 0.75 of each channel, so a red of 0.8 becomes 0.6; shares outside 0–1
    // are clamped.
    const double resta = 1 - std::clamp(quota, 0.0, 1.0);
    return QColor::fromRgbF(float(colore.redF() * resta), float(colore.greenF() * resta),
                            float(colore.blueF() * resta), colore.alphaF());
}
