#pragma once

#include <optional>

// The player's stored choices, as the state store keeps them: quality and
// levelling in the settings document, the rest under their preference keys.
struct PreferenzeLettore
{
    std::optional<int> qualita; // kbps: 320, 256, 192, 128; none: the stored file
    bool livellamento = true;
    int bassi = 0;      // 0-100
    int aria = 0;       // 0-100
    int spazialita = 0; // 0-100
    bool esclusivo = false;

    bool operator==(const PreferenzeLettore &) const = default;
};
