#pragma once

#include <string>

// A cover for a generated library, which has no pictures behind it: a BMP
// of `lato` pixels a side, a diagonal blend of two colours taken from `chiave`
// (the same key always gives the same picture).
std::string copertinaGenerata(const std::string &chiave, int lato = 256);
