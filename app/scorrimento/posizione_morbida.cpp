/*
 * Adds wheel steps to the glide's remembered target: from 0, steps of 100 and 100 in one glide aim
 * at 200, wherever the list has got to.
 */
#include "scorrimento/posizione_morbida.h"

#include <algorithm>
#include <cmath>

std::optional<double> PosizioneMorbida::passo(double delta, double attuale, Limiti limiti, bool inMovimento)
{
    if (delta == 0)
        return std::nullopt;
    const double base = (_pendente && inMovimento) ? *_pendente : attuale;
    // The inner max keeps clamp's bounds ordered when the content is shorter than the view.
    const double bersaglio = std::clamp(base + delta, limiti.minimo, std::max(limiti.minimo, limiti.massimo));
    _pendente = bersaglio;
    if (std::abs(bersaglio - attuale) < sogliaPx)
        return std::nullopt;
    return bersaglio;
}
