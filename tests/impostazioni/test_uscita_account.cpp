// What the settings panel asks before leaving the account.
#include "impostazioni/uscita_account.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The flag picks the question: true for entering with another account, false for leaving. Only
// leaving is marked destructive.
TEST(UscitaAccount, LaConfermaDelleDueUscite)
{
    const QVariantMap altro = UscitaAccount::conferma(true), esci = UscitaAccount::conferma(false);
    EXPECT_EQ(altro[u"titolo"_s].toString(), u"Entrare con un altro account?"_s);
    EXPECT_EQ(altro[u"etichetta"_s].toString(), u"Continua"_s);
    // A missing key would read as false too, so this accepts a map without the entry.
    EXPECT_FALSE(altro[u"distruttiva"_s].toBool());
    EXPECT_EQ(esci[u"titolo"_s].toString(), u"Uscire dall'account?"_s);
    EXPECT_EQ(esci[u"etichetta"_s].toString(), u"Esci"_s);
    EXPECT_TRUE(esci[u"distruttiva"_s].toBool());
    // Both questions must carry the same text.
    for (const QVariantMap &c : {altro, esci})
        EXPECT_EQ(c[u"testo"_s].toString(), u"La musica si ferma. I brani scaricati restano sul dispositivo."_s);
}

} // namespace
