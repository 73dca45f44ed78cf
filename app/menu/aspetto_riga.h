#pragma once

#include <QString>

// What a track row shows besides the track's own texts.
namespace riga {

struct Fatti
{
    bool conCopertina = false;
    bool locale = false;
    bool scaricato = false;
    bool inArrivo = false; // queued or downloading
    QString artista;
    QString artistaAlbum;
};

struct Aspetto
{
    bool mostraArtista = false;
    QString iconaStato; // an icon name, "" for none
    bool statoAccento = false;
    friend bool operator==(const Aspetto &, const Aspetto &) = default;
};

Aspetto aspetto(const Fatti &f);

} // namespace riga
