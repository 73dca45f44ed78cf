/*
 * Holds the two menu tables and the mapping between tabs and page indexes. Position carries
 * meaning: a row of the first table is the page index it opens, and the first three tabs share
 * their index with its first three rows. Reordering entries therefore changes which page they
 * open.
 */
#include "guscio/sezioni.h"

using namespace Qt::StringLiterals;

namespace sezioni {

const QList<Voce> &tabella()
{
    static const QList<Voce> voci{
        {u"casa-piena"_s, u"Home"_s},
        {u"scintille"_s, u"Novità"_s},
        {u"radio"_s, u"Radio"_s},
        {u"microfono"_s, u"Artisti"_s},
        {u"album-pieno"_s, u"Album"_s},
        {u"note"_s, u"Brani"_s},
        {u"cuore-pieno"_s, u"Preferiti"_s},
        {u"chitarre"_s, u"Generi"_s},
        {u"scarica-piena"_s, u"Scaricati"_s},
        {u"telefono"_s, u"Sul dispositivo"_s},
        {u"grafico"_s, u"Ascolti"_s},
    };
    return voci;
}

const QList<Voce> &schede()
{
    static const QList<Voce> voci{
        {u"casa"_s, u"Home"_s},
        {u"scintille"_s, u"Novità"_s},
        {u"radio"_s, u"Radio"_s},
        {u"album"_s, u"Libreria"_s},
    };
    return voci;
}

int paginaDiScheda(int scheda)
{
    return scheda == 3 ? paginaLibreria : scheda;
}

int schedaDi(int indicePagina)
{
    // Playlist (-1) and search (-2) belong to no tab.
    if (indicePagina < 0)
        return -1;
    // Pages from 3 up count as library: both page 7 and page 11 select tab 3.
    return indicePagina <= 2 ? indicePagina : 3;
}

QString etichetta(int indicePagina)
{
    if (indicePagina >= 0 && indicePagina < tabella().size())
        return tabella().at(indicePagina).etichetta;
    // Page 11 lies one past the table's last row, so its label is given here.
    if (indicePagina == paginaLibreria)
        return u"Libreria"_s;
    return {};
}

} // namespace sezioni
