#pragma once

#include "ricerca/testo_ricerca.h"
#include "sample/libreria.h"

#include <QList>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ricerca {

// Texts lower-cased once, in the byte form of testo_ricerca.h, one after the
// other in one buffer, each ended by a separator: a match never runs from one
// text into the next, and with one more separator in front every text starts
// a word.
class TestiMinuscoli
{
public:
    void aggiungi(const QString &scritto);
    void aggiungi(const QString &prima, const QString &dopo); // joined by a space

    std::size_t size() const { return _inizi.size() - 1; }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(_byte).substr(_inizi[i], _inizi[i + 1] - _inizi[i] - 1);
    }
    const std::string &tutto() const { return _byte; }
    std::size_t inizio(std::size_t i) const { return _inizi[i]; } // byte where text i starts
    // The text holding byte `pos`, looked for from text `da` on (which must
    // not lie after it): matches come in order, so the answer is near.
    std::size_t testoA(std::size_t pos, std::size_t da) const;
    std::size_t memoria() const { return _byte.capacity() + _inizi.capacity() * sizeof(std::size_t); }

private:
    std::string _byte = std::string(1, testo::separatore);
    std::vector<std::size_t> _inizi{1};
};

// What a search scans, made once per library and kept with it.
struct IndiceRicerca
{
    explicit IndiceRicerca(const Libreria &libreria);
    static const IndiceRicerca &di(const Libreria &libreria);

    static constexpr std::size_t campiPerBrano = 3; // title, artist, album name
    TestiMinuscoli brani;   // campiPerBrano per track of `brani`, in order
    TestiMinuscoli artisti; // the names of `artisti`
    QList<AlbumRef> dischi;
    TestiMinuscoli album;   // title and artist of each of `dischi`

    std::size_t memoria() const;
};

} // namespace ricerca
