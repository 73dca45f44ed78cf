#pragma once

#include <optional>

// Smooth mouse-wheel scrolling: quick wheel steps add up into one glide
// instead of each restarting from where the list happens to be.
class PosizioneMorbida
{
public:
    struct Limiti
    {
        double minimo;
        double massimo;
    };

    // One wheel step of `delta` pixels at offset `attuale`; `inMovimento`
    // while a glide runs. Returns the offset to glide to, or nothing when
    // the step moves nothing.
    std::optional<double> passo(double delta, double attuale, Limiti limiti, bool inMovimento);

    std::optional<double> bersaglioPendente() const { return _pendente; }

    static constexpr int durataMs = 280;
    static constexpr double sogliaPx = 0.5;

private:
    std::optional<double> _pendente;
};
