#pragma once

#include "sample/libreria.h"

#include <QHash>
#include <QString>

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// What ranking needs of every track of one library, as small numbers: built
// once per library so a radio over 100k tracks compares integers, not texts.
// Holds no reference of its own: the library must outlive it.
class IndiceRadio
{
public:
    static constexpr int senzaAnno = std::numeric_limits<int>::min();

    explicit IndiceRadio(const Libreria &libreria);
    // The index kept with the library: made on first use, once per library,
    // gone with it.
    static const IndiceRadio &di(const Libreria &libreria);
    IndiceRadio(const IndiceRadio &) = delete;
    IndiceRadio &operator=(const IndiceRadio &) = delete;

    const Libreria &libreria() const { return _libreria; }
    int numeroBrani() const { return int(_voci.size()); }
    const BranoRef &brano(int i) const { return _libreria.brani[i]; }

    // Tracks that share an id share a number: the first place with that id.
    int numeroId(int i) const { return _numeroId.empty() ? i : _numeroId[size_t(i)]; }
    std::optional<int> numeroId(const QString &id) const;
    int genere(int i) const { return _voci[size_t(i)].genere; } // -1: no genre
    int famiglia(int i) const { return _voci[size_t(i)].famiglia; } // -1: none
    int anno(int i) const { return _voci[size_t(i)].anno; }
    std::span<const int> artisti(int i) const
    {
        const Voce &v = _voci[size_t(i)];
        return {_artisti.data() + v.primoArtista, size_t(v.artisti)};
    }

    // The numbers of texts as a seed from elsewhere has them; -1 when no
    // track of the library has it.
    int numeroArtista(const QString &minuscolo) const { return _numeroArtista.value(minuscolo, -1); }
    int numeroGenere(const QString &normalizzato) const { return _numeroGenere.value(normalizzato, -1); }

    // The places of the tracks whose genre falls in family f, in library order.
    const std::vector<int> &braniFamiglia(int f) const { return _perFamiglia[size_t(f)]; }

    static QString normalizzato(const QString &genere) { return genere.toLower().trimmed(); }
    // An integer with optional sign and blanks around it; else senzaAnno.
    static int annoDi(const QString &anno);

private:
    struct Voce
    {
        int genere;
        int anno;
        int primoArtista;
        qint16 artisti;
        qint8 famiglia;
    };

    const Libreria &_libreria;
    std::vector<Voce> _voci;
    std::vector<int> _artisti;
    std::vector<std::pair<const Brano *, int>> _postoDi; // by address
    std::vector<int> _numeroId; // only when some id repeats
    QHash<QString, int> _numeroArtista;
    QHash<QString, int> _numeroGenere;
    std::array<std::vector<int>, 8> _perFamiglia;
};
