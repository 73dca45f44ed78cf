#pragma once

#include <QString>

#include <cstdint>
#include <optional>

enum class EsitoGuardia { bene, fallito, raffica };

// Tells tracks that failed (the engine moved on without sound) from tracks
// the user skipped, by how much of each really played, recent commands and
// recent errors. Times are milliseconds on any steady clock of the caller's.
class GuardiaSalti
{
public:
    static constexpr std::int64_t sogliaMassima = 2000;
    static constexpr std::int64_t finestraComandi = 10000;
    static constexpr std::int64_t finestraErrore = 3000;

    EsitoGuardia cambio(const QString &indirizzo, int indice, std::int64_t ora, std::int64_t durataMs, bool sostituito);
    void posizione(std::int64_t posMs, std::int64_t ora);
    void errore(std::int64_t ora);
    void comandoUtente(std::int64_t ora);
    EsitoGuardia finito(std::int64_t ora);
    void ferma();
    void azzera();
    void ripresa() { _daRipresa = true; }

    bool suonato() const { return _indirizzo && _suonatoMs >= sogliaMs(); }
    const std::optional<QString> &indirizzo() const { return _indirizzo; }
    int fallimenti() const { return _fallimenti; }
    std::optional<int> primoFallito() const { return _primoFallito; }
    const std::optional<QString> &indirizzoPrimoFallito() const { return _indirizzoPrimoFallito; }

private:
    std::int64_t sogliaMs() const;
    bool inFinestra(std::int64_t ora) const;
    void dimenticaComandi();
    void azzeraFallimenti();
    EsitoGuardia valuta(std::int64_t ora);

    std::optional<QString> _indirizzo;
    int _indiceMpv = -1;
    std::int64_t _durataMs = 0;
    std::int64_t _suonatoMs = 0;
    std::optional<std::pair<std::int64_t, std::int64_t>> _ultimaPos; // position, when
    std::optional<std::int64_t> _istanteErrore;
    bool _daRipresa = false;
    std::optional<std::int64_t> _ultimoComando;
    int _comandi = 0;
    std::int64_t _dalComandoMs = 0;
    int _fallimenti = 0;
    std::optional<int> _primoFallito;
    std::optional<QString> _indirizzoPrimoFallito;
};
