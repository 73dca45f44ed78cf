/*
 * Pure functions behind the playing views: times and labels, the drag and slider decisions, and
 * the sizes of the layout. They hold no state, so a result depends on the arguments alone, and
 * sizes are kept from going negative.
 */
#include "ascolto/regole_ascolto.h"

#include "sample/formati.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace regoleAscolto {

bool chiude(double spostamento, double velocita)
{
    return spostamento > 140 || velocita > 900;
}

double valoreCursore(double x, double larghezza)
{
    return larghezza > 0 ? std::clamp(x / larghezza, 0.0, 1.0) : 0.0;
}

QString trascorso(double secondi)
{
    return ::durata(qint64(std::floor(std::max(0.0, secondi))));
}

QString rimanente(int durata, double secondi)
{
    const qint64 passati = qint64(std::floor(std::max(0.0, secondi)));
    // A 200 s track at 61.7 s shows 139 s left. Elapsed time is floored here as in trascorso, so
    // both labels change on the same second.
    return u"-"_s + ::durata(std::max<qint64>(0, durata - passati));
}

QString etichettaFormato(const QString &formato)
{
    return formato == u"flac" ? u"Lossless"_s : formato.toUpper();
}

QString secondaRiga(const QString &artista, bool inSpecchio, const QString &nomeUscita)
{
    return inSpecchio ? artista + u"  ·  su "_s + nomeUscita : artista;
}

QString rigaSpecchio(const QString &nomeUscita)
{
    return u"Suona su "_s + nomeUscita + u": la coda si cambia da lì."_s;
}

bool mescolabile(int indice, int lunghezza)
{
    // With 6 entries, index 3 passes (4 and 5 follow) and index 4 does not. A negative index, with
    // nothing current, is refused.
    return indice >= 0 && indice < lunghezza - 2;
}

double altezzaBarra(double t, int i)
{
    const double onda = std::sin(2 * std::numbers::pi * t * (1 + 0.37 * i) + 1.7 * i);
    // The sine is mapped from -1..1 to 0..1, so a bar stays between 4.2 and 14.
    return (0.3 + 0.7 * std::abs(0.5 * onda + 0.5)) * 14;
}

bool largo(double larghezza)
{
    return larghezza >= larghezzaMinimaLarga;
}

double larghezzaColonna(double larghezza)
{
    return std::min(0.42 * larghezza, 440.0);
}

double latoCopertinaLarga(double larghezza, double altezza)
{
    return std::max(0.0, std::min(0.86 * altezza, 0.42 * larghezza));
}

double latoCopertinaStretta(double larghezza, double altezza, double altro)
{
    // For 400 by 800 with 500 taken by the rest, the limits are 400, 384 and 300, so the cover
    // gets 300.
    return std::max(0.0, std::min({larghezza, 0.48 * altezza, altezza - altro}));
}

double altezzaPannelloCoda(double altezza)
{
    return std::max(0.0, std::min(0.36 * altezza, 260.0));
}

double posizioneLettura(double yRiga, double altezza, double inizio, double altezzaContenuto)
{
    // Content shorter than the view would put the end before the start, which std::clamp does not
    // allow; the max makes both equal.
    const double ultima = std::max(inizio, inizio + altezzaContenuto - altezza);
    return std::clamp(yRiga - 0.3 * altezza, inizio, ultima);
}

double sfumaturaBordi(double centro, double altezza)
{
    if (altezza <= 0)
        return 1;
    const double alto = 0.08 * altezza;
    const double basso = 0.12 * altezza;
    // In a view 500 high the bands are 40 and 60: a centre at 10 gives 0.25, one at 470 gives 0.5.
    // Centres outside the view give 0.
    if (centro < alto)
        return std::max(0.0, centro / alto);
    if (centro > altezza - basso)
        return std::max(0.0, (altezza - centro) / basso);
    return 1;
}

} // namespace regoleAscolto
