/*
 * Judges, when the engine changes item, whether the outgoing one really played. posizione adds up
 * the time heard, comandoUtente counts commands that excuse coming changes, and cambio uses one up
 * or asks valuta, then starts the counters again for the new item. finito judges the last item in
 * the same way. A second failure with no proper playback or command in between turns fallito into
 * raffica.
 */
#include "player/guardia_salti.h"

#include <algorithm>
#include <cmath>

// A 3-second track needs 1200 ms heard, one of 5 seconds or more 2000, as does one of unknown
// length.
std::int64_t GuardiaSalti::sogliaMs() const
{
    if (_durataMs < 1)
        return sogliaMassima;
    return std::min<std::int64_t>(std::llround(_durataMs * 0.4), sogliaMassima);
}

bool GuardiaSalti::inFinestra(std::int64_t ora) const
{
    return _ultimoComando && ora >= *_ultimoComando && ora - *_ultimoComando <= finestraComandi;
}

void GuardiaSalti::dimenticaComandi()
{
    _ultimoComando.reset();
    _comandi = 0;
}

void GuardiaSalti::azzeraFallimenti()
{
    _fallimenti = 0;
    _primoFallito.reset();
    _indirizzoPrimoFallito.reset();
}

void GuardiaSalti::comandoUtente(std::int64_t ora)
{
    if (!inFinestra(ora))
        _comandi = 0;
    ++_comandi;
    _ultimoComando = ora;
    _dalComandoMs = 0;
    azzeraFallimenti();
}

void GuardiaSalti::posizione(std::int64_t posMs, std::int64_t ora)
{
    if (!_indirizzo)
        return;
    const auto prima = _ultimaPos;
    _ultimaPos = {posMs, ora};
    if (prima) {
        const std::int64_t d = posMs - prima->first;
        const std::int64_t w = ora - prima->second;
        // Backward jumps and jumps far ahead of the clock are seeks, not play.
        if (d > 0 && d <= 2 * w + 250) {
            _suonatoMs += d;
            _dalComandoMs += d;
        }
    }
    // Once enough has played since the command, leftover commands must not excuse a later failure.
    if (_comandi > 0 && _dalComandoMs >= sogliaMs())
        dimenticaComandi();
    if (_fallimenti > 0 && suonato())
        azzeraFallimenti();
}

void GuardiaSalti::errore(std::int64_t ora)
{
    if (_indirizzo)
        _istanteErrore = ora;
}

EsitoGuardia GuardiaSalti::valuta(std::int64_t ora)
{
    const bool erroreVicino = _istanteErrore && ora - *_istanteErrore <= finestraErrore;
    // A recent error counts as a failure even if the item had played long enough.
    if (_suonatoMs < sogliaMs() || erroreVicino) {
        ++_fallimenti;
        if (!_primoFallito) {
            _primoFallito = _indiceMpv;
            _indirizzoPrimoFallito = _indirizzo;
        }
        return _fallimenti < 2 ? EsitoGuardia::fallito : EsitoGuardia::raffica;
    }
    azzeraFallimenti();
    return EsitoGuardia::bene;
}

EsitoGuardia GuardiaSalti::cambio(const QString &indirizzo, int indice, std::int64_t ora, std::int64_t durataMs,
                                  bool sostituito)
{
    if (_indirizzo == indirizzo) {
        _indiceMpv = indice; // the same item, moved by an edit
        return EsitoGuardia::bene;
    }
    bool coperto = _comandi >= 1 && inFinestra(ora);
    // A resume excuses one change without using up a command.
    if (_daRipresa) {
        coperto = true;
        _daRipresa = false;
    } else if (coperto) {
        --_comandi; // one command covers one change
    }
    if (_comandi == 0 || !inFinestra(ora))
        dimenticaComandi();
    // Must run before the fields below are overwritten, since valuta reads the outgoing item's.
    const EsitoGuardia esito = (coperto || !_indirizzo || sostituito) ? EsitoGuardia::bene : valuta(ora);
    _indirizzo = indirizzo;
    _indiceMpv = indice;
    _durataMs = durataMs;
    _suonatoMs = 0;
    _dalComandoMs = 0;
    _ultimaPos.reset();
    _istanteErrore.reset();
    return esito;
}

EsitoGuardia GuardiaSalti::finito(std::int64_t ora)
{
    if (!_indirizzo)
        return EsitoGuardia::bene;
    const EsitoGuardia esito = valuta(ora);
    // With the address gone, a second call answers bene.
    _indirizzo.reset();
    return esito;
}

void GuardiaSalti::ferma()
{
    _indirizzo.reset();
    _daRipresa = false;
}

void GuardiaSalti::azzera()
{
    ferma();
    azzeraFallimenti();
    dimenticaComandi();
}
