#pragma once

#include <QByteArray>

#include <cstdint>

// A synthetic music library in the server's track-list JSON: artists with
// albums and singles, featured credits in their usual spellings, genres from
// several families, and the fields real libraries leave out now and then.
// The same seed always gives the same bytes.
struct OpzioniGeneratore
{
    int brani = 10000;
    std::uint64_t seme = 20261215;
    // The server serving the list puts its own address in front of this.
    const char *baseCopertine = "/api/library/cover/";
};

QByteArray generaLibreria(const OpzioniGeneratore &opzioni);
