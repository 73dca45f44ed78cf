#pragma once

#include <QImage>

// Soft shadows without shader effects: a Gaussian-like blur of an alpha mask.
namespace sfocatura {

// The standard deviation of a shadow whose blur radius is `raggio`.
double sigma(double raggio);

// How far a blur of that radius spreads beyond the shape.
int estensione(double raggio);

// Blurs an 8-bit alpha image in place with three box passes each way,
// which together come within a few percent of a Gaussian.
void sfocaAlfa(QImage &alfa, double sigma);

} // namespace sfocatura
