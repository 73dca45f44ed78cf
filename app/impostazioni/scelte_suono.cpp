/*
 * Moves the sound settings between the panel, Stato and the player. While a slider is dragged its
 * value lives only in Lettore, and salvaCursori copies the three from there into Stato; the
 * getters read Stato, so they follow the saved values and not the drag.
 */
#include "impostazioni/scelte_suono.h"

#include "player/lettore.h"
#include "stato/stato.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

ScelteSuono::ScelteSuono(Stato &stato, Lettore &lettore, QObject *parent)
    : QObject(parent)
    , _stato(stato)
    , _lettore(lettore)
{
    connect(&_stato, &Stato::preferenzeLettoreCambiate, this, &ScelteSuono::cambiate);
}

bool ScelteSuono::livellamento() const
{
    return _stato.preferenzeLettore().livellamento;
}

bool ScelteSuono::esclusivo() const
{
    return _stato.preferenzeLettore().esclusivo;
}

int ScelteSuono::bassi() const
{
    return _stato.preferenzeLettore().bassi;
}

int ScelteSuono::aria() const
{
    return _stato.preferenzeLettore().aria;
}

int ScelteSuono::spazialita() const
{
    return _stato.preferenzeLettore().spazialita;
}

QString ScelteSuono::nota()
{
    return u"Il volume di ogni brano è misurato sul server: quelli forti si abbassano, quelli piani si alzano. Bassi, Aria e Spazialità a zero = il file com'è, senza filtri."_s;
}

void ScelteSuono::impostaLivellamento(bool attivo)
{
    // The settings are written as one value, so a current copy is taken and one field changed; the
    // others go back as they were.
    PreferenzeLettore p = _stato.preferenzeLettore();
    p.livellamento = attivo;
    _stato.scriviPreferenzeLettore(p); // the player follows: the current track's gain at once
}

void ScelteSuono::impostaEsclusivo(bool attivo)
{
    PreferenzeLettore p = _stato.preferenzeLettore();
    p.esclusivo = attivo;
    _stato.scriviPreferenzeLettore(p);
}

void ScelteSuono::muovi(int cursore, double valore)
{
    // Rounded first, then clamped: 49.5 gives 50, 100.4 gives 100 and -3 gives 0.
    const int v = int(std::clamp<long>(std::lround(valore), 0, 100));
    // A number other than Bassi or Aria ends up on spazialita.
    int *campo = cursore == Bassi ? &_lettore.bassi : cursore == Aria ? &_lettore.aria : &_lettore.spazialita;
    // Small movements that round to the same step do not apply the filters again.
    if (*campo == v)
        return;
    *campo = v;
    _lettore.applicaFiltri();
}

void ScelteSuono::rilascia()
{
    salvaCursori();
}

QCoro::Task<> ScelteSuono::salvaCursori()
{
    PreferenzeLettore p = _stato.preferenzeLettore();
    p.bassi = _lettore.bassi;
    p.aria = _lettore.aria;
    p.spazialita = _lettore.spazialita;
    return _stato.scriviPreferenzeLettore(p);
}

void ScelteSuono::neutro()
{
    // All three are set before the filters are applied, so they change in one go.
    _lettore.bassi = _lettore.aria = _lettore.spazialita = 0;
    _lettore.applicaFiltri();
    salvaCursori();
}
