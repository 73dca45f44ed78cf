#pragma once

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include <vector>

// A file as TagLib reads it: positioned reads through one read-ahead window
// and a size known from the start. Reading a file's tags then costs a few
// system calls instead of a seek and a read for every small step (the
// stdio stream TagLib uses otherwise asks the system for its position and
// size over and over). Read only; it closes the descriptor it is given.
// What one file can make us hold is bounded, whatever sizes it claims.
class FlussoLettura : public TagLib::IOStream
{
public:
    // The most all reads of one file may return (an ID3v2 tag is read in one
    // piece, a large cover with it), and how many reads it may ask for: a
    // format of many tiny blocks would otherwise make TagLib keep an entry
    // for each of millions of them.
    static constexpr long massimoFile = 64L << 20;
    static constexpr long massimeLetture = 1L << 17;

    FlussoLettura(int descrittore, long dimensione);
    ~FlussoLettura() override;
    FlussoLettura(const FlussoLettura &) = delete;
    FlussoLettura &operator=(const FlussoLettura &) = delete;

    // A new share for the next reader, once the one before is done.
    void ricomincia()
    {
        _consegnati = 0;
        _letture = 0;
    }

    TagLib::FileName name() const override { return ""; }
    TagLib::ByteVector readBlock(unsigned long quanti) override;
    void writeBlock(const TagLib::ByteVector &) override {}
    void insert(const TagLib::ByteVector &, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long scostamento, Position da = Beginning) override;
    long tell() const override { return _posizione; }
    long length() override { return _dimensione; }
    void truncate(long) override {}

private:
    long leggi(char *dove, long quanti, long da) const;

    int _descrittore;
    long _dimensione;
    long _posizione = 0;
    std::vector<char> _finestra;
    long _inizioFinestra = 0;
    long _consegnati = 0; // bytes handed out so far
    long _letture = 0;
};
