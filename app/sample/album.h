#pragma once

#include "sample/brano.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <iterator>
#include <memory>
#include <optional>

using AlbumRef = std::shared_ptr<const Album>;

// An album's tracks in album order, read like a QList<BranoRef>. The album
// owns its tracks, and every track read from here shares the album's
// ownership: whoever holds one track keeps its whole album, and the album
// goes with its tracks once nobody holds any of them. (Owning links both
// ways would be a cycle that never goes.)
class BraniDellAlbum
{
public:
    class Iteratore
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BranoRef;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = BranoRef;

        Iteratore() = default;
        BranoRef operator*() const { return _elenco->at(_i); }
        Iteratore &operator++()
        {
            ++_i;
            return *this;
        }
        Iteratore operator++(int)
        {
            Iteratore prima = *this;
            ++_i;
            return prima;
        }
        bool operator==(const Iteratore &altro) const { return _i == altro._i; }

    private:
        friend class BraniDellAlbum;
        Iteratore(const BraniDellAlbum *elenco, qsizetype i)
            : _elenco(elenco)
            , _i(i)
        {
        }
        const BraniDellAlbum *_elenco = nullptr;
        qsizetype _i = 0;
    };

    qsizetype size() const { return _brani.size(); }
    bool isEmpty() const { return _brani.isEmpty(); }
    BranoRef at(qsizetype i) const { return BranoRef(_album.lock(), _brani.at(i).get()); }
    BranoRef operator[](qsizetype i) const { return at(i); }
    BranoRef first() const { return at(0); }
    BranoRef last() const { return at(size() - 1); }
    qsizetype indexOf(const BranoRef &brano) const;
    bool contains(const BranoRef &brano) const { return indexOf(brano) >= 0; }
    Iteratore begin() const { return {this, 0}; }
    Iteratore end() const { return {this, size()}; }
    operator QList<BranoRef>() const;

private:
    friend struct Album;
    std::weak_ptr<const Album> _album;
    QList<BranoRef> _brani;
};

struct Album
{
    Album() = default;
    Album(const Album &) = delete;
    Album &operator=(const Album &) = delete;

    QString titolo;
    QString artista;
    QString anno;
    BraniDellAlbum brani; // album order
    QString copertina;    // "" when no track has one

    qint64 durataTotale() const;
    const QStringList &artistiMinuscoli() const;

    // Makes `brani` this album's tracks and this album theirs. Each track
    // belongs to one album at a time.
    static void unisci(const std::shared_ptr<Album> &album, QList<BranoRef> brani);

private:
    mutable std::optional<QStringList> _artistiMinuscoli;
};
