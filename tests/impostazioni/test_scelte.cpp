// The settings panel's groups as their services see them: what each row
// shows, what a control changes, and that it is still there after a restart
// (a fresh state store and player on the same store).
#include "impostazioni/scelte_aspetto.h"
#include "impostazioni/scelte_locali.h"
#include "impostazioni/scelte_senza_rete.h"
#include "impostazioni/scelte_suono.h"

#include "archivio/archivio.h"
#include "archivio/in_linea.h"
#include "aspetto/tinte.h"
#include "locali/locali.h"
#include "moduli/moduli.h"
#include "player/effetti.h"
#include "player/lettore.h"
#include "player/motore_simulato.h"
#include "player/segui_preferenze.h"

#include "attese.h"
#include "stato_di_prova.h"

#include <QDir>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;

namespace {

// Another start on what `a` stored.
std::unique_ptr<StatoDiProva> riavvia(StatoDiProva &a)
{
    auto b = std::make_unique<StatoDiProva>();
    // With nothing stored the write is skipped and the new state loads from an empty store. The
    // text is copied once, so later changes to `a` do not reach the returned state.
    if (const std::optional<QString> salvate = aspetta(a.archivio.leggi(u"impostazioni"_s)))
        aspetta(b->archivio.scrivi(u"impostazioni"_s, *salvate));
    // Loading comes after the copy, otherwise the new state would miss the stored settings.
    aspetta(b->stato.caricaImpostazioni());
    return b;
}

// Reduces palettes or tints to their names, with " ✓" on the chosen one, so order and choice are
// compared at once.
QStringList nomi(const QVariantList &elenco)
{
    QStringList r;
    for (const QVariant &v : elenco) {
        const QVariantMap m = v.toMap();
        r << m[u"nome"_s].toString() + (m[u"scelta"_s].toBool() ? u" ✓"_s : QString());
    }
    return r;
}

TEST(ScelteAspetto, PaletteTinteETonalita)
{
    StatoDiProva a;
    ScelteAspetto s(a.aspetto, a.trasparenza, a.stato);
    EXPECT_EQ(nomi(s.palette()), (QStringList{u"Nero ✓"_s, u"Grafite"_s, u"Inchiostro"_s, u"Foresta"_s, u"Ambra"_s}));
    EXPECT_EQ(nomi(s.tinte()), (QStringList{u"Del tema ✓"_s, u"Blu"_s, u"Azzurro"_s, u"Indaco"_s, u"Viola"_s, u"Rosa"_s,
                                            u"Rosso"_s, u"Arancione"_s, u"Giallo"_s, u"Verde"_s, u"Menta"_s}));

    // Positions count from 0, so 3 is "Foresta". With "Del tema" still chosen, tint row 0 takes
    // that palette's accent.
    s.scegliTema(3);
    EXPECT_EQ(s.tinte()[0].toMap()[u"colore"_s].value<QColor>(), QColor::fromRgba(0xFF2BB07D)) << "the palette's own accent";
    s.scegliTinta(8); // Giallo: light, so its tick is black
    EXPECT_EQ(tinte::accento(a.aspetto), QColor::fromRgba(0xFFFFD60A));
    const QVariantMap giallo = s.tinte()[8].toMap();
    EXPECT_TRUE(giallo[u"scelta"_s].toBool());
    EXPECT_TRUE(giallo[u"spuntaScura"_s].toBool());
    EXPECT_FALSE(s.tinte()[1].toMap()[u"spuntaScura"_s].toBool()) << "Blu";
    EXPECT_FALSE(s.tinte()[0].toMap()[u"scelta"_s].toBool());

    // The hue slider follows the effective accent, and moves it while dragged.
    EXPECT_EQ(s.tonalita(), QColor::fromRgba(0xFFFFD60A).hsvHue());
    s.trascinaTonalita(200);
    EXPECT_EQ(s.tonalita(), 200);
    // The drag has to end here, before the restart below reads the hue of 200 back from the store.
    s.rilascia();
    s.impostaRiduciTrasparenza(true);

    auto b = riavvia(a);
    EXPECT_EQ(b->aspetto.tema(), 3);
    // A missing accent becomes an invalid colour and fails the comparison instead of being
    // dereferenced. Comparing rgba() leaves out how each QColor is specified, since equal colours
    // in HSV and RGB do not compare equal as QColor.
    EXPECT_EQ(b->aspetto.accento().value_or(QColor()).rgba(), Aspetto::accentoDaTonalita(200).rgba());
    EXPECT_TRUE(b->trasparenza.attivo());

    // "Del tema" brings the palette's accent back for everyone who reads it.
    s.scegliTinta(0);
    // No stored accent means that the palette decides. The theme is still 3, so the effective
    // accent is Foresta's green again.
    EXPECT_EQ(a.aspetto.accento(), std::nullopt);
    EXPECT_EQ(tinte::accento(a.aspetto), QColor::fromRgba(0xFF2BB07D));
    EXPECT_EQ(riavvia(a)->aspetto.accento(), std::nullopt);
}

TEST(ScelteAspetto, DimensioneDa85A130APassiDi5)
{
    StatoDiProva a;
    ScelteAspetto s(a.aspetto, a.trasparenza, a.stato);
    EXPECT_EQ(s.testoScala(), u"100%");
    // The slider value is held between 0.85 and 1.30 and goes to the nearest 0.05: 0.87 falls back
    // to 85%, 0.88 goes up to 90%, and 0.5 and 2.0 stop at the two ends.
    const struct
    {
        double cursore;
        QString testo;
    } casi[] = {{0.85, u"85%"_s}, {0.5, u"85%"_s}, {0.87, u"85%"_s}, {0.88, u"90%"_s}, {1.0, u"100%"_s},
                {1.149, u"115%"_s}, {1.3, u"130%"_s}, {2.0, u"130%"_s}};
    for (const auto &c : casi) {
        s.trascinaScala(c.cursore);
        EXPECT_EQ(s.testoScala(), c.testo) << c.cursore;
    }
    s.trascinaScala(1.15);
    // The restart copies the store in the middle of the drag. None of the drags above was released
    // either, so the scale read back is still the initial 1.0.
    EXPECT_EQ(riavvia(a)->aspetto.scala(), 1.0) << "not saved while dragged";
    s.rilascia();
    EXPECT_EQ(riavvia(a)->aspetto.scala(), 1.15);
}

TEST(ScelteSuono, CursoriInterruttoriENeutro)
{
    StatoDiProva a;
    // The factory gives no engine, and the cast in `filtri` below relies on the player then
    // holding a MotoreSimulato.
    Lettore lettore{[] { return std::unique_ptr<Motore>(); }};
    // Ties the player to the stored preferences; the checks on `lettore` after each switch depend
    // on this link.
    seguiPreferenze(a.stato, lettore);
    ScelteSuono s(a.stato, lettore);
    EXPECT_TRUE(s.livellamento());

    s.impostaEsclusivo(true);
    s.impostaLivellamento(false);
    EXPECT_TRUE(lettore.esclusivo);
    EXPECT_FALSE(lettore.livellamento);

    // Positions are rounded and limited: 34.6 becomes 35, and 150 stops at 100.
    s.muovi(ScelteSuono::Bassi, 34.6);
    s.muovi(ScelteSuono::Aria, 150);
    s.muovi(ScelteSuono::Spazialita, 20);
    EXPECT_EQ(lettore.bassi, 35) << "the sound follows the drag";
    EXPECT_EQ(lettore.aria, 100);
    // Asks the player for its engine at each call rather than keeping a pointer. The static_cast
    // is unchecked, so it holds only while the engine is the simulated one.
    const auto filtri = [&] { return static_cast<const MotoreSimulato *>(lettore.motore())->ultimiFiltri; };
    EXPECT_EQ(filtri(), effetti::catenaFiltri(35, 100, 20)) << "the engine has them at once";
    // The two sides differ during a drag: the player already has 35, while `s` reports the saved
    // preference, still 0 until the release.
    EXPECT_EQ(s.bassi(), 0) << "saved only when let go";
    s.rilascia();
    EXPECT_EQ(s.bassi(), 35);

    {
        // `dopo` is declared after `b`, so the player is destroyed before the state it follows.
        auto b = riavvia(a);
        Lettore dopo{[] { return std::unique_ptr<Motore>(); }};
        seguiPreferenze(b->stato, dopo);
        EXPECT_EQ(std::tuple(dopo.bassi, dopo.aria, dopo.spazialita, dopo.livellamento, dopo.esclusivo),
                  std::tuple(35, 100, 20, false, true));
    }

    // Unlike a drag, this needs no release: the player, the engine's filters and the saved values
    // are all at zero right after the call.
    s.neutro();
    EXPECT_EQ(std::tuple(lettore.bassi, lettore.aria, lettore.spazialita), std::tuple(0, 0, 0));
    EXPECT_EQ(filtri(), effetti::catenaFiltri(0, 0, 0));
    EXPECT_EQ(std::tuple(s.bassi(), s.aria(), s.spazialita()), std::tuple(0, 0, 0));
    EXPECT_TRUE(s.esclusivo()) << "neutral sound leaves exclusive output";
    EXPECT_FALSE(s.livellamento()) << "and levelling as they were";
    const PreferenzeLettore dopo = riavvia(a)->stato.preferenzeLettore();
    EXPECT_EQ(std::tuple(dopo.bassi, dopo.aria, dopo.spazialita, dopo.esclusivo, dopo.livellamento),
              std::tuple(0, 0, 0, true, false));
}

TEST(ScelteSenzaRete, FinestraETesti)
{
    StatoDiProva a;
    Lettore lettore{[] { return std::unique_ptr<Motore>(); }};
    InLinea inLinea;
    QNetworkAccessManager http;
    Archivio archivio(a.dir.filePath(u"dati"_s), inLinea, http);
    // The archive lives in the test's temporary folder and is opened before the service reads its
    // count and size.
    archivio.apri();
    ScelteSenzaRete s(a.stato, archivio, lettore);
    EXPECT_FALSE(s.finestra());
    EXPECT_EQ(s.scaricati(), u"0 · 0 kB");
    EXPECT_FALSE(s.ciSonoDownload());
    EXPECT_EQ(ScelteSenzaRete::confermaSvuota(),
              (QVariantMap{{u"titolo"_s, u"Togliere tutti i download?"_s},
                           {u"testo"_s, u"I brani restano ascoltabili in streaming."_s},
                           {u"etichetta"_s, u"Togli"_s}}));
    s.impostaFinestra(true);
    EXPECT_TRUE(s.finestra());
    EXPECT_TRUE(moduli::finestraAttiva(riavvia(a)->stato));
}

TEST(ScelteLocali, AggiuntaAllElenco)
{
    // The default folders, which count only while the user has none of their own: the first
    // addition keeps them in the list, later ones start from the user's list alone.
    const QStringList serie{u"/home/u/Musica"_s};
    const struct
    {
        QStringList proprie;
        QString scelta;
        QStringList attese;
    } casi[] = {
        {{}, u"/dischi/a"_s, {u"/home/u/Musica"_s, u"/dischi/a"_s}}, // the default folder stays listed
        {{u"/dischi/a"_s}, u"/dischi/b/"_s, {u"/dischi/a"_s, u"/dischi/b"_s}},
        {{u"/dischi/a"_s}, u"/dischi/a"_s, {u"/dischi/a"_s}},
        {{u"/dischi/a"_s}, u"/dischi/x/../a"_s, {u"/dischi/a"_s}},
        {{}, u"/home/u/Musica"_s, {u"/home/u/Musica"_s}},
        {{u"/dischi/a/"_s}, u"/dischi/a"_s, {u"/dischi/a/"_s}}, // stored as written, still the same folder
    };
    // Paths are compared in cleaned form, so "/dischi/x/../a" is the same folder as "/dischi/a"
    // and adds nothing. A new folder is stored cleaned, "/dischi/b/" as "/dischi/b", while an
    // entry already there keeps its spelling.
    for (const auto &c : casi)
        EXPECT_EQ(ScelteLocali::conAggiunta(c.proprie, serie, c.scelta), c.attese) << c.scelta.toStdString();
}

// One line per folder, with " −" where the row can be removed.
QStringList righe(const ScelteLocali &s)
{
    QStringList r;
    for (const QVariant &v : s.cartelle()) {
        const QVariantMap m = v.toMap();
        r << m[u"percorso"_s].toString() + (m[u"rimovibile"_s].toBool() ? u" −"_s : QString());
    }
    return r;
}

TEST(ScelteLocali, CartelleProprieEPredefinite)
{
    StatoDiProva a;
    QTemporaryDir casa;
    QDir(casa.path()).mkpath(u"Musica"_s);
    QDir(casa.path()).mkpath(u"uno"_s);
    QDir(casa.path()).mkpath(u"due"_s);
    QProcessEnvironment ambiente;
    Locali locali(a.dir.filePath(u"dati"_s), ambiente);
    moduli::impostaLocali(a.stato, locali, ambiente);
    ScelteLocali s(a.stato, locali, ambiente);
    const QString serie = locali.cartelleDiSerie().value(0);
    EXPECT_EQ(righe(s), QStringList{serie}) << "no own folders: the default one, with no remove button";
    EXPECT_EQ(s.testoRileggi(), u"Rileggi i file");

    // A folder may arrive as a file URL, as here, or as a plain path, as with "due" below; both
    // end up listed as plain paths.
    s.aggiungi(QUrl::fromLocalFile(casa.filePath(u"uno"_s)).toString());
    // The first addition turns the default folder into one of the user's own, so it gets a remove
    // button too.
    EXPECT_EQ(righe(s), (QStringList{serie + u" −"_s, casa.filePath(u"uno"_s) + u" −"_s}));
    // Row 0 is the default folder at this point; once removed it stays out, because "uno" is still
    // in the list.
    s.togli(0);
    s.aggiungi(casa.filePath(u"due"_s));
    EXPECT_EQ(righe(s), (QStringList{casa.filePath(u"uno"_s) + u" −"_s, casa.filePath(u"due"_s) + u" −"_s}));
    EXPECT_EQ(moduli::impostazioniLocali(riavvia(a)->stato, ambiente).cartelle,
              (QStringList{casa.filePath(u"uno"_s), casa.filePath(u"due"_s)}));

    s.togli(5); // no such row
    // Removed from the end, so that the position of the remaining row does not shift between the
    // two calls.
    s.togli(1);
    s.togli(0);
    EXPECT_EQ(righe(s), QStringList{serie}) << "the last own folder gone: the default one again";

    s.impostaAttivo(false);
    EXPECT_FALSE(locali.attivo());
    EXPECT_FALSE(moduli::impostazioniLocali(riavvia(a)->stato, ambiente).attivo);
    s.impostaAttivo(true);
    EXPECT_TRUE(locali.attivo());
    // Waits until no scan is running, so that the test does not leave while the service is still
    // reading folders that are about to be deleted.
    prova::aspettaFinche([&] { return !locali.scansione(); });
}

} // namespace
