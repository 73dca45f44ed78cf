/*
 * Turns text into folded bytes and ranks fields against query tokens by plain byte search. Fields
 * pass through aggiungiPiegato and tokens through the Gettone constructor; both end in the same
 * folding and byte form, without which equal words would not match. distinti prepares the query
 * once, then unitaBrano calls quartiCampo for each token on title, artist and album and adds up
 * the best results. contieneTutti is the plain yes or no test on the same bytes.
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
    // Continuation bytes have the form 10xxxxxx and are skipped, so only lead bytes count; the
    // loop ends once the caller's cap is reached.
    int n = 0;
    for (const char b : byte)
        if ((static_cast<unsigned char>(b) & 0xC0) != 0x80 && ++n == fino)
            break;
    return n;
}

bool ascii(const QString &testo)
{
    return std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The combining diacritical marks, in their own blocks. Marks elsewhere
// (kana voicing, Indic and Hebrew vowel signs) belong to their letters.
bool eDiacritico(char16_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
           || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Full case folding where it differs from the simple folding that
// QString::toCaseFolded does, for the characters left after canonical
// decomposition; already without diacritics (İ folds to i and a dot above).
const char16_t *piegaturaPiena(char16_t c)
{
    switch (c) {
    case 0x00DF: case 0x1E9E: return u"ss";
    case 0x0130: return u"i";
    case 0x0149: return u"\u02BCn";
    case 0x0587: return u"\u0565\u0582";
    case 0x1E9A: return u"a\u02BE";
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: case 0xFB06: return u"st";
    case 0xFB13: return u"\u0574\u0576";
    case 0xFB14: return u"\u0574\u0565";
    case 0xFB15: return u"\u0574\u056B";
    case 0xFB16: return u"\u057E\u0576";
    case 0xFB17: return u"\u0574\u056D";
    default: return nullptr;
    }
}

} // namespace

QString piega(const QString &testo)
{
    if (ascii(testo))
        return testo.toLower();
    // Decomposing first splits an accented letter into base and mark, so "à" becomes "a" plus
    // U+0300 and the loop can drop the mark.
    const QString scomposto = testo.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(scomposto.size());
    for (const QChar q : scomposto) {
        const char16_t c = q.unicode();
        if (eDiacritico(c))
            continue;
        if (const char16_t *pieno = piegaturaPiena(c))
            r += QStringView(pieno);
        else
            r += q;
    }
    // Recomposing rejoins the marks that were kept: a voiced kana split into letter and U+3099
    // becomes one unit again.
    return r.toCaseFolded().normalized(QString::NormalizationForm_C);
}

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
            // One line feed per separator, runs included: "a, b" becomes a, two line feeds, b.
            dove += separatore;
        } else if (c < 0x80) {
            dove += char(c);
        } else if (c < 0x800) {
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

void aggiungiPiegato(std::string &dove, const QString &testo)
{
    if (!ascii(testo)) {
        aggiungiByte(dove, piega(testo));
        return;
    }
    // Must give the same bytes as piega followed by aggiungiByte, since tokens are built that way.
    for (const QChar q : testo) {
        const char c = char(q.unicode());
        dove += eSeparatore(q.unicode()) ? separatore : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
}

Gettone::Gettone(const QString &gettone)
{
    const QString piegato = piega(gettone);
    byte = inByte(piegato);
    inizioParola = separatore + byte;
    // Counted after folding, so "ß" has length 2, as "ss" does.
    lunghezza = int(piegato.size());
}

std::vector<Gettone> distinti(const QStringList &gettoni)
{
    std::vector<Gettone> r;
    // Maps a token's bytes to its index in r; the indices hold only until the sort below, after
    // which the map is not used.
    QHash<QByteArray, size_t> dove;
    for (const QString &g : gettoni) {
        Gettone gettone(g);
        if (gettone.byte.empty())
            continue; // only diacritics: nothing to look for
        const QByteArray chiave = QByteArray::fromStdString(gettone.byte);
        if (const auto trovato = dove.constFind(chiave); trovato != dove.cend()) {
            ++r[*trovato].volte;
        } else {
            dove.insert(chiave, r.size());
            r.push_back(std::move(gettone));
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const Gettone &a, const Gettone &b) { return a.byte.size() > b.byte.size(); });
    return r;
}

int quartiCampo(std::string_view campo, const Gettone &gettone)
{
    const std::string_view g = gettone.byte;
    if (campo.empty() || g.empty())
        return 0;
    if (campo.starts_with(g))
        return campo.size() == g.size() ? 100 * quartiPerPunto : 80 * quartiPerPunto;
    // Looked for before any match inside a word, so "not" in "la notte" scores 62 wherever else it
    // occurs.
    if (campo.find(gettone.inizioParola) != std::string_view::npos)
        return 62 * quartiPerPunto;
    if (gettone.lunghezza < 3)
        return 0;
    const size_t primo = campo.find(g);
    if (primo == std::string_view::npos)
        return 0;
    // Each unit before the first match costs a quarter point, up to 24: "ore" in "amore" has two
    // before it, so 136 - 2 = 134 quarters, or 33.5 points.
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
        // gives 100 × 320 = 32000: below the artist's 36800, so the artist is tried, but above the
        // album's 28000, so the album is skipped.
        if (migliore < massimoArtista)
            migliore = std::max(migliore, 92 * quartiCampo(artista, g));
        if (migliore < massimoAlbum)
            migliore = std::max(migliore, 70 * quartiCampo(album, g));
        if (migliore == 0)
            return 0;
        // A repeated token counts as often as it was typed, as if each copy had been scored.
        somma += qint64(migliore) * g.volte;
    }
    return somma;
}

// Matches anywhere in a word and at any token length, unlike quartiCampo; an empty token list
// gives true.
bool contieneTutti(std::string_view testo, const std::vector<Gettone> &gettoni)
{
    return std::all_of(gettoni.begin(), gettoni.end(),
                       [&](const Gettone &g) { return testo.find(g.byte) != std::string_view::npos; });
}

} // namespace ricerca::testo
