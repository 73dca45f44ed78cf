#pragma once

#include <QList>
#include <QString>

// The sections of the shell and the narrow layout's tabs.
namespace sezioni {

// A menu entry: an icon name of our icon set and its label.
struct Voce
{
    QString icona;
    QString etichetta;
};

inline constexpr int paginaPlaylist = -1;
inline constexpr int paginaRicerca = -2;
inline constexpr int paginaLibreria = 11; // the narrow layout's library page
// Rows 0 to 2 stand alone; the rest are the library's, in the sidebar's
// "Libreria" group and on the narrow library page.
inline constexpr int primaDellaLibreria = 3;

// Rows 0 to 10; the row is the page index it opens.
const QList<Voce> &tabella();
// The four tabs; tab t opens paginaDiScheda(t).
const QList<Voce> &schede();
int paginaDiScheda(int scheda);
// The tab shown as selected for a page index; -1 for none.
int schedaDi(int indicePagina);
// The label a page is titled with; "" for pages without a row.
QString etichetta(int indicePagina);

} // namespace sezioni
