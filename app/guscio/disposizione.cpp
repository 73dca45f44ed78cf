/*
 * Computes the shell's margins, mini bar position and bottom shade from the width, the bottom
 * inset and the TV flag. calcola is a pure function; DisposizioneGuscio keeps its last result, and
 * its setters lead through ricalcola, which signals only what changed.
 */
#include "guscio/disposizione.h"

#include <algorithm>

namespace disposizione {

namespace {
constexpr double barraTitolo = 38;
constexpr double sfumatura = 72; // the shade's part above the parts it darkens
} // namespace

Calcolo calcola(double larghezza, double insettoBasso, bool tv)
{
    Calcolo c;
    // TV takes precedence for the margins alone; the mini bar and the shade still go by width.
    if (tv) {
        c.spazi = {0, 64, 0, 24, true};
    } else if (larghezza >= larghezzaMinimaLarga) {
        c.spazi = {264, barraTitolo, 0, 96, true};
    } else {
        c.spazi = {0, barraTitolo, 0, insettoBasso + 164, false};
    }
    const bool largo = larghezza >= larghezzaMinimaLarga;
    if (largo) {
        c.larghezzaMini = std::max(0.0, std::min(larghezza - 264 - 64, 720.0));
        // Centred in the space right of the 264 column: width 1280 gives a 720 bar at 412.
        c.sinistraMini = 264 + (larghezza - 264 - c.larghezzaMini) / 2;
        c.bassoMini = 18;
    } else {
        c.larghezzaMini = std::max(0.0, larghezza - 24);
        c.sinistraMini = 12;
        c.bassoMini = insettoBasso + 86;
    }
    c.altezzaOmbra = (largo ? 82 : insettoBasso + 150) + sfumatura;
    // The stops are fractions of the shade's height: in the wide layout 43.2 / 154 = 0.28, then 72
    // / 154 = 0.47.
    c.stopMedio = 0.6 * sfumatura / c.altezzaOmbra;
    c.stopPieno = sfumatura / c.altezzaOmbra;
    return c;
}

} // namespace disposizione

// The inputs must be declared before _calcolo, as members are initialised in declaration order.
DisposizioneGuscio::DisposizioneGuscio(QObject *parent)
    : QObject(parent)
    , _calcolo(disposizione::calcola(_larghezza, _insettoBasso, _tv))
{
}

void DisposizioneGuscio::impostaLarghezza(double v)
{
    if (v == _larghezza)
        return;
    _larghezza = v;
    ricalcola();
}

void DisposizioneGuscio::impostaInsettoBasso(double v)
{
    if (v == _insettoBasso)
        return;
    _insettoBasso = v;
    ricalcola();
}

void DisposizioneGuscio::impostaTv(bool v)
{
    if (v == _tv)
        return;
    _tv = v;
    ricalcola();
}

void DisposizioneGuscio::ricalcola()
{
    // Sent even if the result stays the same, and before _calcolo is updated.
    emit ingressiCambiati();
    const disposizione::Calcolo nuovo = disposizione::calcola(_larghezza, _insettoBasso, _tv);
    if (nuovo == _calcolo)
        return;
    // Compared before the assignment overwrites the old margins.
    const bool spazi = !(nuovo.spazi == _calcolo.spazi);
    _calcolo = nuovo;
    emit cambiata();
    if (spazi)
        emit spaziCambiati();
}
