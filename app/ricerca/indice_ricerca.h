#pragma once

#include "ricerca/testo_ricerca.h"
#include "sample/libreria.h"

#include <QFuture>
#include <QHash>
#include <QList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ricerca {

// Texts folded once (testo::piega), in the byte form of testo_ricerca.h, one after the
// other in one buffer, each ended by a separator: a match never runs from one
// text into the next, and with one more separator in front every text starts
// a word.
class TestiMinuscoli
{
public:
    void riserva(std::size_t testi, std::size_t unita);
    void aggiungi(const QString &scritto);
    void aggiungi(const QString &prima, const QString &dopo); // joined by a space

    std::size_t size() const { return _inizi.size() - 1; }
    std::string_view operator[](std::size_t i) const
    {
        return std::string_view(_byte).substr(_inizi[i], _inizi[i + 1] - _inizi[i] - 1);
    }
    std::size_t inizio(std::size_t i) const { return _inizi[i]; } // byte where text i starts
    // The first match of `ago` at or after byte `da`, looking first for the
    // byte of `ago` that is rarest in these texts (at `perno`).
    std::size_t trova(std::string_view ago, std::size_t perno, std::size_t da) const;
    std::size_t perno(std::string_view ago) const;
    // How often the rarest byte of `ago` occurs: a bound on its matches.
    std::size_t frequenza(std::string_view ago) const { return _frequenze[static_cast<unsigned char>(ago[perno(ago)])]; }
    // The text holding byte `pos`, looked for from text `da` on (which must
    // not lie after it): matches come in order, so the answer is near.
    std::size_t testoA(std::size_t pos, std::size_t da) const;
    std::size_t memoria() const { return _byte.capacity() + _inizi.capacity() * sizeof(std::size_t); }

private:
    std::string _byte = std::string(1, testo::separatore);
    std::vector<std::size_t> _inizi{1};
    std::array<std::size_t, 256> _frequenze{};
};

// What a search scans, made once per library and kept with it.
struct IndiceRicerca
{
    IndiceRicerca(const QList<BranoRef> &brani, const QList<Artista> &artisti, QList<AlbumRef> dischi);
    explicit IndiceRicerca(const Libreria &libreria);
    // The library's index; made here unless prepara() started it, and then
    // waited for.
    static const IndiceRicerca &di(const Libreria &libreria);
    // Starts making the library's index on a worker thread, once, so that
    // the first search costs what the others cost. On the thread that uses
    // the library (its derived values are not shared between threads); the
    // worker reads only the library's lists, which never change.
    static QFuture<void> prepara(const Libreria &libreria);
    static constexpr std::size_t impronte = 1 << 16;
    static std::uint16_t improntaDi(const QString &id) { return std::uint16_t(qHash(id, 0)); }

    static constexpr std::size_t campiPerBrano = 3; // title, artist, album name
    TestiMinuscoli brani;   // campiPerBrano per track of `brani`, in order
    std::vector<std::uint16_t> impronteId; // per track, to find favourites without reading the tracks
    TestiMinuscoli artisti; // the names of `artisti`
    QList<AlbumRef> dischi;
    TestiMinuscoli album;   // title and artist of each of `dischi`

    std::size_t memoria() const;
};

} // namespace ricerca
