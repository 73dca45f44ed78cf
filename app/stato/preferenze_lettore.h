#pragma once

#include <optional>

// The player's stored choices. The settings document reads and writes them;
// the player applies them.
struct PreferenzeLettore
{
    std::optional<int> qualita; // kbps: 320, 256, 192, 128; none: the stored file
    bool livellamento = true;
};
