#include "locali/flusso_lettura.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {
constexpr long finestra = 64 * 1024;
}

FlussoLettura::FlussoLettura(int descrittore, long dimensione)
    : _descrittore(descrittore)
    , _dimensione(dimensione)
{
}

FlussoLettura::~FlussoLettura()
{
    ::close(_descrittore);
}

// Loops because pread may return fewer bytes than asked; the count is short only at the end of the
// file or on an error.
long FlussoLettura::leggi(char *dove, long quanti, long da) const
{
    long letti = 0;
    while (letti < quanti) {
        const ssize_t n = ::pread(_descrittore, dove + letti, size_t(quanti - letti), da + letti);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // an error reads as the end of the file
        letti += n;
    }
    return letti;
}

TagLib::ByteVector FlussoLettura::readBlock(unsigned long quanti)
{
    if (_posizione >= _dimensione || quanti == 0)
        return {};
    const long n = long(std::min(quanti, static_cast<unsigned long>(_dimensione - _posizione)));
    // What a file claims is what TagLib allocates, often twice over: a read
    // beyond this file's share, in bytes or in reads, is refused, and the
    // reader treats that part as missing.
    if (_consegnati + n > massimoFile || _letture >= massimeLetture)
        return {};
    _consegnati += n;
    ++_letture;
    const long fineFinestra = _inizioFinestra + long(_finestra.size());
    if (_posizione < _inizioFinestra || _posizione + n > fineFinestra) {
        if (n > finestra) { // a picture, say: straight from the file
            TagLib::ByteVector v(unsigned(n), 0);
            v.resize(unsigned(leggi(v.data(), n, _posizione)));
            _posizione += long(v.size());
            return v;
        }
        _finestra.resize(size_t(std::min(finestra, _dimensione - _posizione)));
        _finestra.resize(size_t(leggi(_finestra.data(), long(_finestra.size()), _posizione)));
        _inizioFinestra = _posizione;
    }
    const long disponibili = std::min(n, _inizioFinestra + long(_finestra.size()) - _posizione);
    if (disponibili <= 0)
        return {};
    TagLib::ByteVector v(_finestra.data() + (_posizione - _inizioFinestra), unsigned(disponibili));
    _posizione += disponibili;
    return v;
}

void FlussoLettura::seek(long scostamento, Position da)
{
    switch (da) {
    case Beginning:
        _posizione = scostamento;
        break;
    case Current:
        _posizione += scostamento;
        break;
    case End:
        _posizione = _dimensione + scostamento;
        break;
    }
    // Clamped at zero only; past the end the position is kept and readBlock returns nothing.
    _posizione = std::max(0L, _posizione);
}
