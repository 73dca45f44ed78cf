// "Invia il registro del lettore": what goes on the clipboard, and the notice
// only once it is there.
#include "impostazioni/assistenza.h"
#include "sistema/sistema.h"
#include "versione.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Assistenza, IlRegistroNegliAppuntiEAvvisaSoloSeCiSta)
{
    for (const bool presi : {true, false}) {
        SCOPED_TRACE(presi);
        QString inviato;
        QStringList avvisi;
        Assistenza a({[] { return u"riga uno\nriga due"_s; },
                      [&](const QString &testo) {
                          inviato = testo;
                          return presi;
                      },
                      [&](const QString &testo) { avvisi << testo; }});
        EXPECT_EQ(a.inviaRegistro(), presi);
        EXPECT_EQ(inviato, u"Registro del lettore Ondalia "_s + QString::fromUtf8(ondaliaVersione) + u"\n\nriga uno\nriga due"_s);
        EXPECT_EQ(avvisi, presi ? QStringList{u"Registro copiato negli appunti."_s} : QStringList());
    }
}

// The program's own clipboard path, as the panel uses it.
TEST(Assistenza, SulVeroAppunti)
{
    QStringList avvisi;
    Assistenza a({[] { return u"una riga"_s; }, &Piattaforma::condividi, [&](const QString &t) { avvisi << t; }});
    const bool riuscito = a.inviaRegistro();
    EXPECT_EQ(riuscito, !avvisi.isEmpty());
    if (riuscito) {
        EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(u"\n\nuna riga"_s));
    }
}

} // namespace
