/*
 * Sorts free-form genre texts into eight fixed families by the words they contain. A text is cut
 * into segments, each segment gets the family of its best-matching word, and the segments then
 * vote; the winner is a place in the table, with -1 for none. Results are cached per thread under
 * the raw text, so a text is analysed once on each thread.
 */
#include "radio/famiglie_generi.h"

#include <QHash>
#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const std::array<Famiglia, 8> &tabella()
{
    // A family's place here is the number other code knows it by, and the vote arrays below and
    // the radio index have 8 slots, so a ninth family needs those resized. Words are lower case
    // because segments are.
    static const std::array<Famiglia, 8> famiglie{{
        {u"urban"_s, u"Rap & Hip-Hop"_s, 0xFF7C5CFF,
         {u"hip hop"_s, u"hip-hop"_s, u"hiphop"_s, u"rap"_s, u"trap"_s, u"drill"_s, u"grime"_s, u"rnb"_s, u"urban"_s}},
        {u"pop"_s, u"Pop"_s, 0xFFFF4D94, {u"pop"_s}},
        {u"rock"_s, u"Rock"_s, 0xFFFF7A3D,
         {u"rock"_s, u"metal"_s, u"punk"_s, u"indie"_s, u"alternative"_s, u"grunge"_s}},
        {u"electronic"_s, u"Elettronica"_s, 0xFF22D1C9,
         {u"electro"_s, u"techno"_s, u"house"_s, u"edm"_s, u"dance"_s, u"hardstyle"_s, u"hardtekk"_s,
          u"hardtechno"_s, u"dnb"_s, u"drum and bass"_s, u"drum"_s, u"slowed"_s, u"trance"_s, u"dubstep"_s,
          u"jumpstyle"_s, u"phonk"_s}},
        {u"classical"_s, u"Classica"_s, 0xFFC9A24B,
         {u"classical"_s, u"classica"_s, u"baroque"_s, u"sonata"_s, u"symphony"_s, u"concerto"_s, u"opera"_s,
          u"piano"_s, u"orchestr"_s, u"chamber"_s}},
        {u"latin"_s, u"Latin"_s, 0xFF4BD07A,
         {u"reggaeton"_s, u"latin"_s, u"dembow"_s, u"reggae"_s, u"salsa"_s, u"bachata"_s, u"cumbia"_s,
          u"brazil"_s, u"brasil"_s, u"samba"_s, u"bossa"_s}},
        {u"soul"_s, u"Soul & Funk"_s, 0xFFD4653F,
         {u"soul"_s, u"funk"_s, u"disco"_s, u"motown"_s, u"gospel"_s, u"blues"_s}},
        {u"folk"_s, u"Folk & Country"_s, 0xFF8FAE5D,
         {u"folk"_s, u"country"_s, u"songwriter"_s, u"singer"_s, u"acoustic"_s, u"cantautor"_s}},
    }};
    return famiglie;
}

bool ignorato(const QString &segmento)
{
    static const QStringList ignorati{u"film"_s,       u"films"_s,          u"sport"_s,          u"sports"_s,
                                      u"soundtrack"_s, u"soundtracks"_s,    u"colonna sonora"_s, u"colonne sonore"_s,
                                      u"various"_s,    u"various artists"_s, u"other"_s,         u"altro"_s,
                                      u"unknown"_s,    u"misc"_s,           u"musica"_s,         u"music"_s};
    return ignorati.contains(segmento);
}

} // namespace

std::span<const Famiglia> famiglieGeneri()
{
    return tabella();
}

const Famiglia *famiglia(const QString &chiave)
{
    for (const Famiglia &f : tabella())
        if (f.chiave == chiave)
            return &f;
    return nullptr;
}

QStringList segmentiGenere(const QString &genere)
{
    static const QRegularExpression rnb(u"r\\s*&\\s*b"_s);
    // The dash splits only with a blank on both sides, so "hip-hop" stays whole.
    static const QRegularExpression separatori(u"[&/,;|+]| - "_s);
    QString testo = genere.toLower().trimmed();
    // Joined before the split, because & is a separator: "R & B/Soul" gives "rnb" and "soul"
    // instead of breaking the first into "r" and "b".
    testo.replace(rnb, u"rnb"_s);
    QStringList segmenti;
    for (const QString &pezzo : testo.split(separatori)) {
        const QString s = pezzo.trimmed();
        if (!s.isEmpty() && !ignorato(s))
            segmenti.append(s);
    }
    return segmenti;
}

int famigliaSegmento(const QString &segmento)
{
    int inFondo = -1, contenuta = -1;
    qsizetype lungaInFondo = 0, lungaContenuta = 0;
    const auto &famiglie = tabella();
    for (int f = 0; f < int(famiglie.size()); ++f) {
        for (const QString &parola : famiglie[size_t(f)].parole) {
            if (!segmento.contains(parola))
                continue;
            if (segmento.endsWith(parola) && parola.size() > lungaInFondo) {
                inFondo = f;
                lungaInFondo = parola.size();
            }
            if (parola.size() > lungaContenuta) {
                contenuta = f;
                lungaContenuta = parola.size();
            }
        }
    }
    // In "latin pop" the word "latin" is longer, but "pop" ends the segment, so Pop wins. "rap
    // italiano" ends with no known word and falls back on the contained "rap".
    return inFondo >= 0 ? inFondo : contenuta;
}

int indiceFamigliaGenere(const QString &genere)
{
    // Genre texts repeat across a library and never change while it runs.
    thread_local QHash<QString, int> cache;
    const auto trovato = cache.constFind(genere);
    if (trovato != cache.cend())
        return *trovato;
    std::array<int, 8> conteggio{};
    std::array<int, 8> primo{};
    int ordine = 0;
    for (const QString &segmento : segmentiGenere(genere)) {
        const int f = famigliaSegmento(segmento);
        // The test on f comes first to keep -1 out of the arrays; only a family's first hit
        // records its position.
        if (f >= 0 && conteggio[size_t(f)]++ == 0)
            primo[size_t(f)] = ordine;
        ++ordine;
    }
    int migliore = -1;
    for (int f = 0; f < 8; ++f) {
        if (conteggio[size_t(f)] == 0)
            continue;
        // "Pop, Rock, Indie" gives Rock with 2 votes to 1. "Soul, Pop" is a tie, and Soul wins by
        // coming first in the text although Pop comes first in the table.
        if (migliore < 0 || conteggio[size_t(f)] > conteggio[size_t(migliore)]
            || (conteggio[size_t(f)] == conteggio[size_t(migliore)] && primo[size_t(f)] < primo[size_t(migliore)]))
            migliore = f;
    }
    // -1 is stored as well, so unrecognised texts are not analysed again.
    cache.insert(genere, migliore);
    return migliore;
}

QString famigliaGenere(const QString &genere)
{
    const int f = indiceFamigliaGenere(genere);
    return f < 0 ? QString() : tabella()[size_t(f)].chiave;
}

QString famigliaDi(const Brano &brano)
{
    return brano.genere.isEmpty() ? QString() : famigliaGenere(brano.genere);
}
