// The stored sound choices reach the player, at start and when changed, and
// survive a restart.
#include "con_motore_finto.h"

#include "aspetto/aspetto.h"
#include "player/segui_preferenze.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::ConMotore;

namespace {

// Two runs share the archive file but not the store or the player: the inner block destroys the
// first pair, so the second player can get the choices only through the load.
TEST(PreferenzeLettore, DalloStatoAlLettoreAttraversoUnRiavvio)
{
    QTemporaryDir dir;
    ArchivioRipiego archivio(dir.filePath(u"f.json"_s), ArchivioRipiego::chiaviSegreteDelProgramma());
    Aspetto aspetto;
    RiduciTrasparenza trasparenza;
    const PreferenzeLettore scelte{256, false, 40, 30, 20, true};
    {
        Stato stato(archivio, aspetto, trasparenza);
        aspetta(stato.caricaImpostazioni());
        ConMotore c;
        seguiPreferenze(stato, c.lettore);
        // seguiPreferenze may already have sent commands; clearing them leaves only those caused
        // by the write below.
        c.motore->comandi.clear();
        aspetta(stato.scriviPreferenzeLettore(scelte)); // the settings panel
        EXPECT_EQ(c.lettore.qualita, 256);
        EXPECT_EQ(c.lettore.bassi, 40);
        EXPECT_TRUE(c.motore->comandi.contains(u"esclusivo 1"_s));
        // Three effect values are written together, yet exactly one filter command may go out.
        EXPECT_TRUE(c.motore->comandi.filter(u"filtri "_s).size() == 1) << "the new chain reaches the engine at once";
    }

    // The next run: a fresh store and player.
    Stato stato(archivio, aspetto, trasparenza);
    ConMotore c;
    // Attached before the load, so the player first shows its defaults and then has to receive the
    // loaded values by itself.
    seguiPreferenze(stato, c.lettore);
    EXPECT_TRUE(c.lettore.livellamento) << "defaults before the load";
    aspetta(stato.caricaImpostazioni());
    EXPECT_EQ(c.lettore.qualita, 256);
    EXPECT_FALSE(c.lettore.livellamento);
    EXPECT_EQ(std::tuple(c.lettore.bassi, c.lettore.aria, c.lettore.spazialita), std::tuple(40, 30, 20));
    EXPECT_TRUE(c.lettore.esclusivo);
    EXPECT_TRUE(c.motore->comandi.contains(u"esclusivo 1"_s));
    // An item opened afterwards must carry the loaded choices too: the quality in its entry, the
    // effects in its filters.
    c.lettore.riproduci(prova::brani(1));
    c.finisciCatena();
    EXPECT_TRUE(c.motore->voci.first().contains(u"qualita=256"_s));
    EXPECT_TRUE(c.motore->filtri.first().contains(u"extrastereo"_s));
}

} // namespace
