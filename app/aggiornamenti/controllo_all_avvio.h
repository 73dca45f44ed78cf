#pragma once

#include <chrono>

class Aggiornamenti;
class Stato;

// A while after the start, one check for a newer version, unless the user
// turned update notices off ("aggiornamenti.avvisi" false) by then.
void controllaAllAvvio(Aggiornamenti &aggiornamenti, const Stato &stato,
                       std::chrono::milliseconds attesa = std::chrono::seconds(3));
