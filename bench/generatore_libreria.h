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
    const char *baseCopertine = "http://127.0.0.1:8480/api/library/cover/";
};

QByteArray generaLibreria(const OpzioniGeneratore &opzioni);
