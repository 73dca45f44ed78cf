#pragma once

#include <QString>

struct Artista
{
    QString chiave; // the name in lower case: the artist's identity in the library
    QString nome;   // letter case as first met
    QString copertina;
};
