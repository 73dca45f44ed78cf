/*
 * Translates between page indices and television tabs, and chooses the chip's second line.
 */
#include "tv/guscio_tv.h"

#include "guscio/sezioni.h"

using namespace Qt::StringLiterals;

namespace guscioTv {

int schedaDi(int indicePagina)
{
    // Must come first: -2 would otherwise fall into the "any other" case, tab 3.
    if (indicePagina == paginaRicerca)
        return schedaCerca;
    return indicePagina >= 0 && indicePagina <= 2 ? indicePagina : 3;
}

int paginaDi(int scheda)
{
    return scheda == schedaCerca ? paginaRicerca : sezioni::paginaDiScheda(scheda);
}

QString rigaChip(const QString &artista, bool inSpecchio, const QString &nomeUscita)
{
    return inSpecchio ? u"su "_s + nomeUscita : artista;
}

} // namespace guscioTv
