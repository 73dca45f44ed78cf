#pragma once

class Lettore;
class Stato;
struct PreferenzeLettore;

// The one way the stored sound choices reach the player: now, and after
// every change of them (a load at start, the settings panel writing them).
void applicaPreferenze(const PreferenzeLettore &preferenze, Lettore &lettore);
void seguiPreferenze(const Stato &stato, Lettore &lettore);
