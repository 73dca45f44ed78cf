#pragma once

#include <cstdint>

// Milliseconds on a steady clock that keeps counting while the computer
// sleeps, so a wait can tell it was suspended. Only differences mean anything.
std::int64_t orologioConSospensioneMs();
