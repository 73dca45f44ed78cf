/*
 * Checks the functions that turn plain facts about a track, a timer or a set of playlists into
 * menu entries, notices, information rows and row looks. Cases pass in facts or a Brano and
 * compare the returned value, with no window, player or server involved. Menus are compared by
 * their keys in order, and single entries are then picked out for label, icon, colour or enabled
 * flag. Expected texts are the exact Italian strings, so a change of wording, separator or decimal
 * comma fails here.
 */
#include "menu/aspetto_riga.h"
#include "menu/azioni_brano.h"
#include "menu/informazioni.h"
#include "menu/voci_menu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Reduces a menu to its keys in order, so that one comparison covers missing, extra, repeated and
// misplaced entries.
QStringList valori(const QList<menu::Azione> &voci)
{
    QStringList v;
    for (const auto &a : voci)
        v << a.valore;
    return v;
}

// Returns the address of the first entry with that key inside the caller's list, or null when
// there is none. The pointer is valid only as long as that list lives.
const menu::Azione *voce(const QList<menu::Azione> &voci, const QString &valore)
{
    for (const auto &a : voci)
        if (a.valore == valore)
            return &a;
    return nullptr;
}

TEST(VociMenu, RigaSecondoIFatti)
{
    struct Caso
    {
        const char *nome;
        // The flags are positional. The first two cases differ only in the first flag (local), the
        // second and third only in the fourth (online), so each pair isolates one fact.
        menu::FattiRiga fatti;
        QStringList attese;
    };
    // The entries each of these rows starts with; the cases append their own tail, so the order
    // across the join is checked too.
    const QStringList sempre{u"play"_s, u"dopo"_s, u"coda"_s, u"radio"_s};
    // Offline, the download entry is left out altogether, but removing a download needs no network
    // and stays in the last case.
    const Caso casi[] = {
        {"local track: no favourite, playlist or download", {true, false, false, true, true, false},
         sempre + QStringList{u"album"_s}},
        {"server track online, not downloaded", {false, false, false, true, true, false},
         sempre + QStringList{u"pref"_s, u"pl"_s, u"scarica"_s, u"album"_s}},
        {"server track offline, not downloaded: no download", {false, false, false, false, true, false},
         sempre + QStringList{u"pref"_s, u"pl"_s, u"album"_s}},
        {"downloaded, offline, no library, in a playlist", {false, true, true, false, false, true},
         sempre + QStringList{u"pref"_s, u"pl"_s, u"nonscaricare"_s, u"togli"_s}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(valori(menu::vociRiga(c.fatti)), c.attese) << c.nome;

    // The key "pref" is the same in both states and only label and icon change, so the key alone
    // does not tell adding from removing.
    const auto nonPreferito = menu::vociRiga({false, false, false, true, false, false});
    EXPECT_EQ(voce(nonPreferito, u"pref"_s)->etichetta, u"Aggiungi ai preferiti");
    EXPECT_EQ(voce(nonPreferito, u"pref"_s)->icona, u"cuore");
    const auto preferito = menu::vociRiga({false, true, false, true, false, true});
    EXPECT_EQ(voce(preferito, u"pref"_s)->etichetta, u"Togli dai preferiti");
    EXPECT_EQ(voce(preferito, u"pref"_s)->icona, u"cuore-spezzato");
    EXPECT_EQ(voce(preferito, u"togli"_s)->etichetta, u"Togli da questa playlist");
    EXPECT_EQ(voce(preferito, u"togli"_s)->colore, menu::rosso);
    EXPECT_EQ(voce(preferito, u"pl"_s)->etichetta, u"Aggiungi a una playlist…");
    EXPECT_EQ(voce(preferito, u"dopo"_s)->etichetta, u"Riproduci dopo");
    EXPECT_EQ(voce(preferito, u"coda"_s)->etichetta, u"Aggiungi in coda");
    EXPECT_EQ(voce(preferito, u"radio"_s)->etichetta, u"Avvia radio dal brano");
}

TEST(VociMenu, InAscoltoSecondoIFatti)
{
    // timer, library, local, downloaded, online
    const auto locale = menu::vociInAscolto({false, true, true, false, true});
    // A local track gets no download entry even while online. Album and artist depend on the
    // library flag: they are here and absent from the next case.
    EXPECT_EQ(valori(locale), (QStringList{u"timer"_s, u"radio"_s, u"album"_s, u"artista"_s, u"condividi"_s, u"info"_s}));
    EXPECT_EQ(voce(locale, u"timer"_s)->etichetta, u"Timer di spegnimento…");

    const auto offline = menu::vociInAscolto({true, false, false, false, false});
    EXPECT_EQ(valori(offline), (QStringList{u"timer"_s, u"radio"_s, u"scarica"_s, u"condividi"_s, u"info"_s}));
    EXPECT_EQ(voce(offline, u"timer"_s)->etichetta, u"Timer di spegnimento (attivo)");
    EXPECT_FALSE(voce(offline, u"scarica"_s)->attiva) << "shown but disabled while offline";
    // The list is a temporary that lives until the end of the full expression, so the pointer is
    // still valid when attiva is read.
    EXPECT_TRUE(voce(menu::vociInAscolto({false, false, false, false, true}), u"scarica"_s)->attiva);

    // A downloaded track swaps the download entry for its removal, which is offered offline as
    // well; the two do not appear together.
    const auto scaricato = menu::vociInAscolto({false, false, false, true, false});
    EXPECT_EQ(voce(scaricato, u"nonscaricare"_s)->etichetta, u"Togli il download");
    EXPECT_EQ(voce(scaricato, u"scarica"_s), nullptr);
}

TEST(VociMenu, Timer)
{
    // The minute entries use the number itself, as text, for their key.
    const QStringList minuti{u"5"_s, u"10"_s, u"15"_s, u"30"_s, u"60"_s};
    // Empty facts mean no timer: neither the status line nor the cancel entry is there.
    const auto spento = menu::vociTimer({});
    EXPECT_EQ(valori(spento), minuti + QStringList{u"fine"_s});
    EXPECT_EQ(spento.first().etichetta, u"5 minuti");
    EXPECT_EQ(spento.last().etichetta, u"Alla fine del brano");

    struct Caso
    {
        menu::FattiTimer fatti;
        const char *stato;
    };
    // The minutes shown are the whole minutes left plus one: 59 s gives 0 + 1 = 1, 60 s gives 1 +
    // 1 = 2, and 29 min 59.999 s gives 29 + 1 = 30. Plain rounding up would show 1 for 60 s.
    const Caso casi[] = {
        {{59s, false}, "Si ferma fra 1 min"},
        {{0s, false}, "Si ferma fra 1 min"},
        {{60s, false}, "Si ferma fra 2 min"},
        {{std::chrono::milliseconds(29 * 60000 + 59999), false}, "Si ferma fra 30 min"},
        {{std::nullopt, true}, "Si ferma alla fine del brano"},
    };
    for (const Caso &c : casi) {
        const auto voci = menu::vociTimer(c.fatti);
        // A running timer wraps the same choices between a disabled status line and a cancel
        // entry.
        EXPECT_EQ(valori(voci), (QStringList{u"stato"_s} + minuti + QStringList{u"fine"_s, u"no"_s}));
        EXPECT_EQ(voci.first().etichetta, QString::fromUtf8(c.stato));
        EXPECT_FALSE(voci.first().attiva);
        EXPECT_EQ(voci.first().colore, menu::accento);
        EXPECT_EQ(voci.first().icona, u"luna");
        EXPECT_EQ(voci.last().etichetta, u"Annulla il timer");
        EXPECT_EQ(voci.last().colore, menu::rosso);
    }
}

TEST(VociMenu, PlaylistInOrdineDopoLaNuova)
{
    // The input is sorted neither by id nor by title, so the result shows that the given order is
    // kept after the "+" entry.
    const auto voci = menu::vociPlaylist({{u"p2"_s, u"Sera"_s}, {u"p1"_s, u"Mattina"_s}});
    EXPECT_EQ(valori(voci), (QStringList{u"+"_s, u"p2"_s, u"p1"_s}));
    EXPECT_EQ(voci[0].etichetta, u"Nuova playlist…");
    EXPECT_EQ(voci[0].icona, u"piu");
    EXPECT_EQ(voci[0].colore, menu::accento);
    EXPECT_EQ(voci[1].etichetta, u"Sera");
}

TEST(VociMenu, Avvisi)
{
    const QString t = u"Blu"_s;
    EXPECT_EQ(menu::avvisoDopo(true, false, t), u"Suona dopo questo brano: Blu"_s);
    EXPECT_EQ(menu::avvisoDopo(false, false, t), std::nullopt) << "nothing was playing";
    EXPECT_EQ(menu::avvisoDopo(true, true, t), std::nullopt) << "steering another device";

    struct Caso
    {
        // The count includes the track just added, so the text uses miei - 1: 3 gives "2 brani"
        // and 2 gives the singular wording. With 0 or 1 nothing of the user's is ahead, and the
        // text is the one for playing next.
        int miei;
        const char *atteso;
    };
    const Caso casi[] = {
        {0, "Suona dopo questo brano: Blu"},
        {1, "Suona dopo questo brano: Blu"},
        {2, "In coda: Blu (dopo un altro brano che hai aggiunto)"},
        {3, "In coda: Blu (dopo 2 brani che hai aggiunto)"},
        {11, "In coda: Blu (dopo 10 brani che hai aggiunto)"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(menu::avvisoCoda(true, false, t, c.miei), QString::fromUtf8(c.atteso)) << c.miei;
    EXPECT_EQ(menu::avvisoCoda(false, false, t, 3), std::nullopt);
    EXPECT_EQ(menu::avvisoCoda(true, true, t, 3), std::nullopt);
    // With chained QString::arg calls, a "%1" inside the title would be taken for a placeholder
    // and replaced by the count.
    EXPECT_EQ(menu::avvisoCoda(true, false, u"100% %1"_s, 3), u"In coda: 100% %1 (dopo 2 brani che hai aggiunto)"_s)
        << "a title is never a format";

    EXPECT_EQ(menu::avvisoTimer(15), u"Riproduzione in pausa tra 15 minuti.");
    EXPECT_EQ(menu::avvisoFineBrano(), u"La musica si ferma alla fine del brano.");
    EXPECT_EQ(menu::avvisoCopiato(t), u"Copiato: Blu");
    EXPECT_EQ(menu::testoCondivisione(u"Blu"_s, u"Mare"_s, u"https://ondalia.app"_s),
              u"🎵 Blu — Mare · su Ondalia\nhttps://ondalia.app/apps/ondalia"_s);
}

TEST(Informazioni, Frequenze)
{
    // One decimal with a comma, dropped when it is zero; 22050 is 22.05 and must round up to 22,1.
    const std::pair<int, const char *> casi[] = {
        {44100, "44,1"}, {48000, "48"}, {96000, "96"}, {22050, "22,1"}, {88200, "88,2"}, {8000, "8"},
    };
    for (const auto &[hz, atteso] : casi)
        EXPECT_EQ(informazioni::kHz(hz), QString::fromUtf8(atteso)) << hz;

    Brano flac;
    flac.formato = u"flac"_s;
    flac.frequenza = 96000;
    EXPECT_EQ(informazioni::formato(flac), u"FLAC · 96 kHz · senza perdita");
    // The format is left unset and still reads MP3; minimo below also leaves the frequency unset
    // and reads 44,1 kHz.
    Brano mp3;
    mp3.frequenza = 22050;
    EXPECT_EQ(informazioni::formato(mp3), u"MP3 · 22,1 kHz");
}

TEST(Informazioni, Righe)
{
    Brano minimo;
    minimo.artista = u"Mare"_s;
    minimo.durataSecondi = 200;
    using R = informazioni::Riga;
    // A missing album keeps its row with a dash, while genre, year, track and volume rows vanish
    // when unset. The length is 200 = 3 × 60 + 20, hence 3:20.
    EXPECT_EQ(informazioni::righe(minimo, 0, false),
              (QList<R>{{u"Album"_s, u"—"_s},
                        {u"Artista"_s, u"Mare"_s},
                        {u"Durata"_s, u"3:20"_s},
                        {u"Formato"_s, u"MP3 · 44,1 kHz"_s},
                        {u"Dove"_s, u"Sul server (streaming)"_s}}));

    Brano pieno = minimo;
    pieno.nomeAlbum = u"Onde"_s;
    pieno.genere = u"Jazz"_s;
    pieno.anno = u"1999"_s;
    pieno.traccia = 4;
    pieno.disco = 2;
    pieno.formato = u"flac"_s;
    pieno.frequenza = 48000;
    pieno.lufs = -9.04;
    // Both levels are rounded to one decimal: -9.04 to -9,0 and -4.96 to -5,0. The last argument
    // marks the track as downloaded and decides the "Dove" row.
    EXPECT_EQ(informazioni::righe(pieno, -4.96, true),
              (QList<R>{{u"Album"_s, u"Onde"_s},
                        {u"Artista"_s, u"Mare"_s},
                        {u"Genere"_s, u"Jazz"_s},
                        {u"Anno"_s, u"1999"_s},
                        {u"Traccia"_s, u"Disco 2, n. 4"_s},
                        {u"Durata"_s, u"3:20"_s},
                        {u"Formato"_s, u"FLAC · 48 kHz · senza perdita"_s},
                        {u"Volume misurato"_s, u"-9,0 LUFS · correzione -5,0 dB"_s},
                        {u"Dove"_s, u"Scaricato sul dispositivo"_s}}));

    Brano locale = minimo;
    locale.percorso = u"/musica/a.mp3"_s;
    locale.traccia = 7;
    // Disc 1 is not mentioned, so the row reads "N. 7" and not "Disco 1, n. 7".
    locale.disco = 1;
    locale.lufs = -14.0;
    // A correction of -0.04 rounds to zero but keeps its sign in floating point, so the sign has
    // to be dropped. A path adds the "File" row at the end.
    const auto righe = informazioni::righe(locale, -0.04, false);
    EXPECT_EQ(righe[2], (R{u"Traccia"_s, u"N. 7"_s}));
    EXPECT_EQ(righe[5], (R{u"Volume misurato"_s, u"-14,0 LUFS · correzione 0,0 dB"_s})) << "no minus before zero";
    EXPECT_EQ(righe[6], (R{u"Dove"_s, u"Sul dispositivo"_s}));
    EXPECT_EQ(righe[7], (R{u"File"_s, u"/musica/a.mp3"_s}));
}

} // namespace

namespace {

TEST(AspettoRiga, ArtistaEStato)
{
    struct Caso
    {
        const char *nome;
        riga::Fatti fatti;
        riga::Aspetto atteso;
    };
    const QString a = u"Mare"_s;
    // After the first two cases each sets one flag: covers, local, downloaded, arriving. The
    // artist is shown when it differs from the album's or when the row has covers; the last
    // expected value is true only while arriving.
    const Caso casi[] = {
        {"album row, the album's artist", {false, false, false, false, a, a}, {false, {}, false}},
        {"album row, a guest artist", {false, false, false, false, u"Mare, Onda"_s, a}, {true, {}, false}},
        {"row with covers", {true, false, false, false, a, a}, {true, {}, false}},
        {"local file", {false, true, false, false, a, a}, {false, u"telefono"_s, false}},
        {"downloaded", {false, false, true, false, a, a}, {false, u"scarica-piena"_s, false}},
        {"arriving", {false, false, false, true, a, a}, {false, u"scarica"_s, true}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(riga::aspetto(c.fatti), c.atteso) << c.nome;
}

TEST(NomeScelto, SpaziAttorno)
{
    // Tabs are trimmed like spaces, and an empty result stands for no name given.
    EXPECT_EQ(AzioniBrano::nomeScelto(u"  Sera  "_s), u"Sera");
    EXPECT_EQ(AzioniBrano::nomeScelto(u"   \t "_s), u"") << "only spaces: none";
}

} // namespace
