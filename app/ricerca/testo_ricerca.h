#pragma once

#include <QStringList>
#include <QStringView>

#include <QtGlobal>

#include <string>
#include <string_view>
#include <vector>

// The matching rules on folded text (piega) held as bytes, so that a scan over
// a whole library is a plain byte search. Every UTF-16 unit becomes its own
// sequence of one to three bytes (CESU-8, lone surrogates included): the
// code is prefix-free and a lead byte is never a continuation byte, so a byte
// match is exactly a match of UTF-16 units, and counting lead bytes counts
// units. Every separator becomes a line feed: tokens hold none, so their
// matches stay where they were, and a word starts wherever a line feed is
// followed by a token. Scores are whole numbers of small units, so sums are
// exact and equal scores are truly equal.
namespace ricerca::testo {

// A field score in quarters of a point; a track score in 1/400 of a point.
inline constexpr int quartiPerPunto = 4;
inline constexpr int unitaPerPunto = 400;
inline constexpr int unitaPreferito = 5 * unitaPerPunto;

bool eSeparatore(char16_t c);

// The form in which queries and fields are compared, so that how a text was
// written does not matter: canonical equivalents are equal (a title a tagger
// stored decomposed matches the word typed), letter case is fully folded
// ("İstanbul" and "istanbul", "Straße" and "strasse", final and medial
// sigma), and accents and other combining diacritics are gone ("città" and
// "citta"). Scripts whose marks are letters (kana voicing, Indic vowel
// signs) and CJK stay as they are. ASCII only loses its capitals.
QString piega(const QString &testo);

void aggiungiByte(std::string &dove, QStringView testo);
std::string inByte(QStringView testo);
// As aggiungiByte of piega(testo), without a copy when the text is ASCII.
void aggiungiPiegato(std::string &dove, const QString &testo);

inline constexpr char separatore = '\n';

// A token (one of gettoni's, so without separators), folded, with its UTF-16
// length and how many times the query holds it.
struct Gettone
{
    explicit Gettone(const QString &gettone);
    std::string byte;
    std::string inizioParola; // a separator, then the token
    int lunghezza = 0;
    int volte = 1;
};
// Each token once (tokens that fold alike are one), the longest first:
// usually the rarest, so a track that fails is seen to fail early.
std::vector<Gettone> distinti(const QStringList &gettoni);

int quartiCampo(std::string_view campo, const Gettone &gettone);

// 0 when some token scores 0 in all three fields. The favourite bonus is the
// caller's.
qint64 unitaBrano(std::string_view titolo, std::string_view artista, std::string_view album,
                  const std::vector<Gettone> &gettoni);

bool contieneTutti(std::string_view testo, const std::vector<Gettone> &gettoni);

} // namespace ricerca::testo
