#pragma once

#include "sample/libreria.h"

#include <QHash>
#include <QString>

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// What ranking needs of every track of one library, as small numbers: built
// once per library so a radio over 100k tracks compares integers, not texts.
// Holds no reference of its own: the library must outlive it.
class IndiceRadio
{
public:
    static constexpr int senzaAnno = std::numeric_limits<int>::min();

    explicit IndiceRadio(const Libreria &libreria);
    IndiceRadio(const IndiceRadio &) = delete;
    IndiceRadio &operator=(const IndiceRadio &) = delete;

    const Libreria &libreria() const { return _libreria; }
    int numeroBrani() const { return int(_voci.size()); }
    const BranoRef &brano(int i) const { return _libreria.brani[i]; }

    // Tracks that share an id share their first place: the id's number.
    int numeroId(int i) const { return _voci[size_t(i)].numeroId; }
    std::optional<int> numeroId(const QString &id) const;
    int genere(int i) const { return _voci[size_t(i)].genere; } // -1: no genre
    int famiglia(int i) const { return _voci[size_t(i)].famiglia; } // -1: none
    int anno(int i) const { return _voci[size_t(i)].anno; }
    std::span<const int> artisti(int i) const
    {
        return {_artisti.data() + _voci[size_t(i)].primoArtista, size_t(_voci[size_t(i)].artisti)};
    }

    // The numbers of texts as a seed from elsewhere has them; -1 when no
    // track of the library has it.
    int numeroArtista(const QString &minuscolo) const { return _numeroArtista.value(minuscolo, -1); }
    int numeroGenere(const QString &normalizzato) const { return _numeroGenere.value(normalizzato, -1); }

    // The places of the tracks whose genre falls in family f, in library order.
    const std::vector<int> &braniFamiglia(int f) const { return _perFamiglia[size_t(f)]; }

    static QString normalizzato(const QString &genere) { return genere.toLower().trimmed(); }
    static int annoDi(const QString &anno); // senzaAnno when not an integer

private:
    struct Voce
    {
        int numeroId;
        int genere;
        int anno;
        int primoArtista;
        int artisti;
        int famiglia;
    };

    const Libreria &_libreria;
    std::vector<Voce> _voci;
    std::vector<int> _artisti;
    QHash<QString, int> _numeroId;
    QHash<QString, int> _numeroArtista;
    QHash<QString, int> _numeroGenere;
    std::array<std::vector<int>, 8> _perFamiglia;
};
