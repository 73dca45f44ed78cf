/*
 * Turns text into separator-normalised bytes and scores query tokens against them. Fields and
 * tokens have to pass through the same encoding, or their bytes would not compare. The list from
 * distinti feeds both unitaBrano, which weighs the quartiCampo results of three fields, and
 * contieneTutti, which only asks whether each token occurs. The scoring functions do no
 * lower-casing themselves, so text must arrive in lower case.
 */
#include "ricerca/testo_ricerca.h"

#include <QChar>
#include <QHash>

#include <algorithm>

namespace ricerca::testo {

namespace {

// UTF-16 units in `byte`, counting no further than `fino`.
int unita(std::string_view byte, int fino)
{
    int n = 0;
    // Continuation bytes fail the first test and so never reach ++n. Stopping at fino keeps the
    // count cheap when the match lies far into a long field.
    for (const char b : byte)
        if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == fino)
            break;
    return n;
}

} // namespace

bool eSeparatore(char16_t c)
{
    switch (c) {
    case u'-': case u'_': case u',': case u'.': case u'\'': case u'"': case u'(': case u')':
    case u'[': case u']': case u'/': case u'&': case u':': case u';': case u'!': case u'?':
        return true;
    default:
        return QChar::isSpace(c);
    }
}

void aggiungiByte(std::string &dove, QStringView testo)
{
    for (const QChar q : testo) {
        const char16_t c = q.unicode();
        if (eSeparatore(c)) {
            dove += separatore;
        } else if (c < 0x80) {
            dove += char(c);
        } else if (c < 0x800) {
            // Shifts bind tighter than |, so è (0xE8) gives 0xC0 | 3 = 0xC3, then 0x80 | 0x28 =
            // 0xA8.
            dove += char(0xC0 | c >> 6);
            dove += char(0x80 | (c & 0x3F));
        } else {
            dove += char(0xE0 | c >> 12);
            dove += char(0x80 | (c >> 6 & 0x3F));
            dove += char(0x80 | (c & 0x3F));
        }
    }
}

std::string inByte(QStringView testo)
{
    std::string r;
    r.reserve(size_t(testo.size()));
    aggiungiByte(r, testo);
    return r;
}

void aggiungiMinuscolo(std::string &dove, const QString &testo)
{
    const bool ascii = std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        aggiungiByte(dove, testo.toLower());
        return;
    }
    for (const QChar q : testo) {
        const char c = char(q.unicode());
        dove += eSeparatore(q.unicode()) ? separatore : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
}

// byte is declared before inizioParola and so is built first; swapping the two members would build
// inizioParola from an unconstructed string.
Gettone::Gettone(const QString &gettone)
    : byte(inByte(gettone))
    , inizioParola(separatore + byte)
    , lunghezza(int(gettone.size()))
{
}

std::vector<Gettone> distinti(const QStringList &gettoni)
{
    std::vector<Gettone> r;
    QHash<QString, size_t> dove;
    for (const QString &g : gettoni) {
        // dove holds positions in r, which are valid only until the sort below. For "la", "la",
        // "land" the second "la" raises volte to 2, and the sort then puts "land" first.
        if (const auto trovato = dove.constFind(g); trovato != dove.cend()) {
            ++r[*trovato].volte;
        } else {
            dove.insert(g, r.size());
            r.emplace_back(g);
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const Gettone &a, const Gettone &b) { return a.byte.size() > b.byte.size(); });
    return r;
}

int quartiCampo(std::string_view campo, const Gettone &gettone)
{
    const std::string_view g = gettone.byte;
    if (campo.empty())
        return 0;
    if (campo.starts_with(g))
        return campo.size() == g.size() ? 100 * quartiPerPunto : 80 * quartiPerPunto;
    // A match at the very start was handled above, so a word start here has a separator before it.
    if (campo.find(gettone.inizioParola) != std::string_view::npos)
        return 62 * quartiPerPunto;
    // The length is in UTF-16 units, not bytes: a two-letter token with an accent takes three
    // bytes but is still too short.
    if (gettone.lunghezza < 3)
        return 0;
    const size_t primo = campo.find(g);
    if (primo == std::string_view::npos)
        return 0;
    // A match after 10 units scores 136 - 10 = 126 quarters, or 31.5 points; from 24 units on it
    // stays at 112, or 28 points.
    return 34 * quartiPerPunto - unita(campo.substr(0, primo), 24);
}

qint64 unitaBrano(std::string_view titolo, std::string_view artista, std::string_view album,
                  const std::vector<Gettone> &gettoni)
{
    // Weights in hundredths: 100 × title, 92 × artist, 70 × album name.
    constexpr int massimoArtista = 92 * 100 * quartiPerPunto;
    constexpr int massimoAlbum = 70 * 100 * quartiPerPunto;
    qint64 somma = 0;
    for (const Gettone &g : gettoni) {
        int migliore = 100 * quartiCampo(titolo, g);
        // A field is searched only if its best possible score could still win. A title prefix
        // gives 32000: below 36800, so the artist is tried, but not below 28000, so the album is
        // skipped.
        if (migliore < massimoArtista)
            migliore = std::max(migliore, 92 * quartiCampo(artista, g));
        if (migliore < massimoAlbum)
            migliore = std::max(migliore, 70 * quartiCampo(album, g));
        if (migliore == 0)
            return 0;
        // Multiplying by volte makes a repeated token count as often as it was typed, though its
        // fields are searched once.
        somma += qint64(migliore) * g.volte;
    }
    return somma;
}

// An empty token list matches any text.
bool contieneTutti(std::string_view testo, const std::vector<Gettone> &gettoni)
{
    return std::all_of(gettoni.begin(), gettoni.end(),
                       [&](const Gettone &g) { return testo.find(g.byte) != std::string_view::npos; });
}

} // namespace ricerca::testo
