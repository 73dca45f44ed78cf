#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Runs a program with an argument vector (never through a shell), standard
// input from /dev/null and standard error discarded. `uscita`, when given,
// receives standard output as it arrives. True when the program ran and
// ended with status 0.
bool esegui(const std::vector<std::string> &argomenti,
            const std::function<void(std::string_view)> &uscita = {});

// True when `programma` is found on PATH.
bool disponibile(const std::string &programma);
