#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// Where the arrows of a remote control take the focus, worked out from the
// rectangles of the controls on screen alone: the views hand in the
// rectangles, in traversal order, and get back an index.
namespace geometriaTv {

enum class Direzione { su, giu, sinistra, destra };

// "su", "giu", "sinistra", "destra": the log's names.
QString nome(Direzione d);

// How far `candidato` lies from `nodo` going `d` (lower is nearer), or
// nothing when it does not lie that way. Up and down count the vertical gap
// four times; left and right the vertical misalignment twice and only for
// controls that overlap vertically by at least 40 % of the shorter height.
std::optional<double> punteggio(const QRectF &nodo, const QRectF &candidato, Direzione d);

// The candidate the focus moves to from `nodo`, or -1. A candidate whose
// rectangle (grown by 1) holds another one's is a container and yields to
// the controls inside it; going down or right from a container enters it
// at its top-left control. Ties go to the earlier candidate.
int scegli(const QRectF &nodo, Direzione d, const QList<QRectF> &candidati);

// The top-left one: tops that differ by more than 4 decide, else lefts; -1
// when there are none.
int primo(const QList<QRectF> &candidati);

// The vertical offset that shows an element (its top `cima` and height in
// content coordinates) in the band below a top margin (100 under the
// television's top bar, else 24) and above a bottom margin of 28, centred
// there; clamped to [minimo, massimo].
double offsetBanda(double cima, double altezza, double altezzaVista, bool inContenuto, double minimo, double massimo);

// The horizontal offset that centres an element in a horizontal list.
double offsetCentrato(double sinistra, double larghezza, double larghezzaVista, double minimo, double massimo);

// Lines for the navigation's trace, word for word.
QString rigaPerso(Direzione d, const QString &nuovo);
QString rigaPasso(Direzione d, const QString &vecchio, const std::optional<QString> &nuovo, QPointF angolo);
// `quando`: "dopo il microtask", "dopo un fotogramma", "dopo 300 ms".
QString rigaControllo(const QString &quando, const QString &fuoco);
QString rigaPaginaNuova(const QString &fuoco);

} // namespace geometriaTv
