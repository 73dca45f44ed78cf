/*
 * Writes a random but repeatable track list as JSON text, appended piece by piece to one string.
 * The outer loop invents a release and the facts its tracks share; the inner loop writes one
 * object per track until the requested count is reached. Every random choice draws from the same
 * seeded engine, so adding, removing or moving a draw changes all that comes after it.
 */
#include "generatore_libreria.h"

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// "é" and "ö" take more than one byte in UTF-8, so some names carry non-ASCII text.
const std::array<const char *, 24> sillabe{"ma", "ri", "lo", "sen", "ta", "vel", "no", "ra",
                                           "ko", "li", "dan", "mi", "sol", "fe", "an", "bru",
                                           "car", "zo", "é", "ö", "ja", "ny", "el", "tho"};
const std::array<const char *, 12> parole{"Notte", "Mare", "Luce", "Vento", "Cuore", "Strada",
                                          "Sogno", "Fuoco", "Città", "Estate", "Ombra", "Cielo"};
const std::array<const char *, 10> paroleEn{"Night", "Blue", "Fire", "Dreams", "Home", "Gold",
                                            "River", "Echo", "Neon", "Summer"};
const std::array<const char *, 24> generi{
    "Pop", "Indie Pop", "Synthpop", "Rock", "Alternative Rock", "Hard Rock", "Punk",
    "Hip-Hop", "Rap", "Trap", "R&B", "Soul", "Funk", "Jazz", "Smooth Jazz", "Blues",
    "Electronic", "House", "Techno", "Ambient", "Classical", "Folk", "Cantautorale", "Reggae"};

struct Generatore
{
    std::mt19937_64 rng;

    // Both ends can come up: tra(2, 3) gives 2 or 3.
    int tra(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    bool probabile(double p) { return std::bernoulli_distribution(p)(rng); }
    // The list must not be empty, or the upper bound would fall below the lower one.
    template<typename A>
    const char *da(const A &elenco) { return elenco[size_t(tra(0, int(elenco.size()) - 1))]; }

    // Joins two or three syllables, so "ma", "ri" and "lo" make "Marilo", and in 40% of cases adds
    // a surname of two. Only a leading a-z is raised; a name that starts with "é" or "ö" stays in
    // lower case, since its first byte lies outside that range.
    std::string nome()
    {
        std::string n;
        const int k = tra(2, 3);
        for (int i = 0; i < k; ++i)
            n += da(sillabe);
        if (n[0] >= 'a' && n[0] <= 'z')
            n[0] = char(n[0] - 'a' + 'A');
        if (probabile(0.4)) {
            std::string cognome = da(sillabe);
            cognome += da(sillabe);
            if (cognome[0] >= 'a' && cognome[0] <= 'z')
                cognome[0] = char(cognome[0] - 'a' + 'A');
            n += " " + cognome;
        }
        return n;
    }

    // Takes one or two words, each from the Italian list in some cases and the English one in
    // others, so a title can mix both. The small word lists make repeated titles common in a large
    // library.
    std::string titolo()
    {
        std::string t = probabile(0.7) ? da(parole) : da(paroleEn);
        if (probabile(0.5))
            t += std::string(" ") + (probabile(0.5) ? da(parole) : da(paroleEn));
        if (probabile(0.05))
            t += " (Remix)";
        return t;
    }
};

// Escapes only quotes and backslashes, which is enough for the word lists above: they hold no
// control characters, and UTF-8 bytes pass through unchanged. Text from elsewhere would need more
// escaping.
void testoJson(std::string &out, const std::string &s)
{
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

QByteArray generaLibreria(const OpzioniGeneratore &opzioni)
{
    Generatore g{std::mt19937_64(opzioni.seme)};
    // One artist for every 14 tracks, never fewer than four: 10000 tracks give 714 artists, 20
    // tracks give 4.
    const int nArtisti = std::max(4, opzioni.brani / 14);
    std::vector<std::string> artisti;
    artisti.reserve(size_t(nArtisti));
    for (int i = 0; i < nArtisti; ++i)
        artisti.push_back(g.nome());

    std::string out;
    // Sets aside about 360 bytes a track to avoid repeated regrowth. The count must not be
    // negative, as the cast would make it huge.
    out.reserve(size_t(opzioni.brani) * 360);
    out += '[';
    int prodotti = 0;
    std::int64_t aggiunto = 1500000000;
    std::uint64_t uscite = 0;
    while (prodotti < opzioni.brani) {
        // One release: an album of 6-16 tracks, or now and then a single.
        const std::string &artista = artisti[size_t(g.tra(0, nArtisti - 1))];
        const bool singolo = g.probabile(0.12);
        const int tracce = singolo ? 1 : g.tra(6, 16);
        // A single has no album name; its title is drawn later, with the track.
        const std::string album = singolo ? std::string() : g.titolo();
        const std::string genere = g.da(generi);
        const int anno = g.tra(1962, 2026);
        // Drawn once per release, so that its tracks agree on having a year, a cover and a format.
        const bool conAnno = g.probabile(0.93);
        const bool conCopertina = g.probabile(0.9);
        const bool flac = g.probabile(0.3);
        // Only FLAC releases can leave 44100, and 30% of them do, split evenly between 48000 and
        // 96000. The second draw is skipped for MP3.
        const int frequenza = flac && g.probabile(0.3) ? (g.probabile(0.5) ? 48000 : 96000) : 44100;
        const int disco = !singolo && g.probabile(0.05) ? 2 : 1;
        // Grows by one minute to three days per release, so addedAt never goes backwards and the
        // tracks of one release share it.
        aggiunto += g.tra(60, 86400 * 3);
        // One picture per release, named as the server names covers.
        char copertina[48];
        // Forty hexadecimal digits padded with zeros, which with the terminator fit the 48 bytes.
        // The counter rises first, so the first release ends in 1 and the sixteenth in 10.
        std::snprintf(copertina, sizeof copertina, "%040llx", static_cast<unsigned long long>(++uscite));
        // The second condition cuts the last release short, so the list holds exactly the
        // requested number of tracks.
        for (int t = 1; t <= tracce && prodotti < opzioni.brani; ++t, ++prodotti) {
            std::string credito = artista;
            if (g.probabile(0.15)) {
                const std::string &ospite = artisti[size_t(g.tra(0, nArtisti - 1))];
                // Six spellings with equal chances, for readers that must split the credit into
                // artists. The guest comes from the same list as the main artist.
                switch (g.tra(0, 5)) {
                case 0: credito += " feat. " + ospite; break;
                case 1: credito += " ft. " + ospite; break;
                case 2: credito += " (feat. " + ospite + ")"; break;
                case 3: credito += " & " + ospite; break;
                case 4: credito += ", " + ospite; break;
                default: credito += " x " + ospite; break;
                }
            }
            char id[16];
            // Track 42 becomes "t0000042". The number runs over the whole list, so ids never
            // repeat.
            std::snprintf(id, sizeof id, "t%07d", prodotti);
            if (prodotti > 0)
                out += ',';
            out += "{\"id\":\"";
            out += id;
            out += "\",\"title\":";
            testoJson(out, singolo ? album.empty() ? g.titolo() : album : g.titolo());
            out += ",\"artist\":";
            testoJson(out, credito);
            if (!singolo) {
                out += ",\"album\":";
                testoJson(out, album);
                // Names the main artist without the guest, and is left out for one album track in
                // five.
                if (g.probabile(0.8)) {
                    out += ",\"albumArtist\":";
                    testoJson(out, artista);
                }
                out += ",\"trackNo\":" + std::to_string(t);
                // On a two-disc album the second half goes to disc 2: of 9 tracks, 1 to 4 are on
                // disc 1 and 5 to 9 on disc 2, while trackNo keeps counting. Albums with one disc
                // state it only in 30% of tracks.
                if (disco > 1 || g.probabile(0.3))
                    out += ",\"discNo\":" + std::to_string(t > tracce / 2 ? disco : 1);
            }
            if (g.probabile(0.97)) {
                out += ",\"genre\":";
                testoJson(out, genere);
            }
            // One year in five is written as a string, so a reader has to accept both forms.
            if (conAnno)
                out += g.probabile(0.8) ? ",\"year\":" + std::to_string(anno)
                                        : ",\"year\":\"" + std::to_string(anno) + "\"";
            out += ",\"durationSecs\":" + std::to_string(g.tra(90, 420)) + "."
                   + std::to_string(g.tra(0, 9));
            out += ",\"addedAt\":" + std::to_string(aggiunto);
            if (conCopertina) {
                out += ",\"cover\":\"";
                out += opzioni.baseCopertine;
                out += copertina;
                out += '"';
            }
            out += flac ? ",\"format\":\"flac\"" : ",\"format\":\"mp3\"";
            out += ",\"sampleRate\":" + std::to_string(frequenza);
            // Loudness and peak come together or not at all; the peak lies between -0.1 and -0.99.
            if (g.probabile(0.95)) {
                out += ",\"loudnessLufs\":-" + std::to_string(g.tra(6, 18)) + "."
                       + std::to_string(g.tra(0, 99));
                out += ",\"truePeakDb\":-0." + std::to_string(g.tra(1, 99));
            }
            out += '}';
        }
    }
    out += ']';
    return QByteArray(out.data(), qsizetype(out.size()));
}
