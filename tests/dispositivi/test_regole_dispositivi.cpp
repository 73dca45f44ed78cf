// What the "Ascolta su" panel shows and says.
#include "dispositivi/regole_dispositivi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace regoleDispositivi;

namespace {

Dispositivo dispositivo(const QString &id, const QString &nome, bool connesso, const QString &piattaforma = u"linux"_s)
{
    Dispositivo d;
    d.id = id;
    d.nome = nome;
    d.connesso = connesso;
    d.piattaforma = piattaforma;
    return d;
}

// Joins label and state of each row into one text, so a single comparison covers the wording, the
// number of rows and their order.
QStringList etichette(const QList<Riga> &righe)
{
    QStringList r;
    for (const Riga &riga : righe)
        r << riga.etichetta + u" | "_s + riga.stato;
    return r;
}

TEST(RegoleDispositivi, IconaPerNomeEPiattaforma)
{
    const struct
    {
        const char16_t *piattaforma, *nome, *icona;
    } casi[] = {
        {u"android", u"TV salotto", u"televisore"}, // the name comes first, in any case
        {u"windows", u"tv", u"televisore"},
        {u"Android", u"Telefono", u"telefono"},
        {u"ios", u"iPhone", u"telefono"},
        {u"ipad", u"Tavoletta", u"telefono-orizzontale"},
        {u"macOS", u"Portatile", u"portatile"},
        {u"darwin", u"Mac", u"portatile"},
        {u"windows", u"Studio", u"computer"},
        {u"", u"Televisione", u"computer"}, // "te…", not "tv…"
    };
    // Both the platform and the name are matched without regard to case. "TV salotto" on android
    // gives a television although the platform alone would give a phone, and an unknown platform
    // falls back to the computer.
    for (const auto &c : casi)
        EXPECT_EQ(iconaPiattaforma(QString::fromUtf16(c.piattaforma), QString::fromUtf16(c.nome)),
                  QString::fromUtf16(c.icona))
            << QString::fromUtf16(c.nome).toStdString();
}

TEST(RegoleDispositivi, SoloQuestoDispositivo)
{
    // The arguments after the list are this device's id, name and platform, then the id of the
    // current output, here none. The listed device is offline and drops out, while this one,
    // absent from the list, gets a row anyway: one row in all.
    const QList<Riga> r = righe({dispositivo(u"dev_altro"_s, u"Cucina"_s, false)}, u"dev_qui"_s, u"Studio"_s,
                                u"linux"_s, QString());
    ASSERT_EQ(r.size(), 1) << "an offline device is not shown";
    EXPECT_EQ(etichette(r), QStringList{u"Studio · questo | In riproduzione qui"_s});
    EXPECT_TRUE(r[0].questo && r[0].uscita && r[0].suona) << "no output: this device plays";
    // The hint depends on the number of rows: with one there is nothing to choose, so it explains
    // how to get a second device.
    EXPECT_EQ(suggerimento(int(r.size())),
              u"Apri Ondalia con lo stesso account su un altro dispositivo: comparirà qui."_s);
}

TEST(RegoleDispositivi, LUscitaAltroveColSuoBrano)
{
    Dispositivo salotto = dispositivo(u"dev_salotto"_s, u"Salotto"_s, true, u"android"_s);
    salotto.statoRemoto = QVariantMap{{u"title"_s, u"Onda"_s}, {u"artist"_s, u"Gino"_s}, {u"isPlaying"_s, false}};
    // This device, offline in the last list, is still shown, in the list's order.
    const QList<Riga> r = righe({salotto, dispositivo(u"dev_qui"_s, u"Studio"_s, false),
                                 dispositivo(u"dev_cucina"_s, u"Cucina"_s, true)},
                                u"dev_qui"_s, u"Studio"_s, u"linux"_s, u"dev_salotto"_s);
    EXPECT_EQ(etichette(r), (QStringList{u"Salotto | Onda · Gino"_s, u"Studio · questo | Pronto"_s, u"Cucina | Pronto"_s}));
    EXPECT_TRUE(r[0].uscita);
    // Being the output and playing are separate flags: this row has the first without the second.
    EXPECT_FALSE(r[0].suona) << "its state says it is paused";
    EXPECT_EQ(r[0].icona, u"telefono"_s);
    EXPECT_FALSE(r[1].uscita);
    EXPECT_EQ(suggerimento(int(r.size())), u"Scegli da dove esce l'audio."_s);

    salotto.statoRemoto = QVariantMap{{u"title"_s, u"Onda"_s}, {u"isPlaying"_s, true}};
    // This device is missing from the list here, so its row is put in front and the output moves
    // to index 1.
    const QList<Riga> senzaArtista = righe({salotto}, u"dev_qui"_s, u"Studio"_s, u"linux"_s, u"dev_salotto"_s);
    EXPECT_EQ(etichette(senzaArtista), (QStringList{u"Studio · questo | Pronto"_s, u"Salotto | Onda · "_s}));
    EXPECT_TRUE(senzaArtista[1].suona);
}

TEST(RegoleDispositivi, AvvisoDelloSpostamento)
{
    // The first flag says whether the move worked, the second whether the target is this device.
    // The name appears only in the message for a move to another device; the failure text leaves
    // it out.
    EXPECT_EQ(avvisoSpostamento(true, true, u"Studio"_s), u"L'audio ora esce da questo dispositivo."_s);
    EXPECT_EQ(avvisoSpostamento(true, false, u"Salotto"_s), u"L'audio ora esce da Salotto."_s);
    EXPECT_EQ(avvisoSpostamento(false, false, u"Salotto"_s), u"Non riesco a spostare l'audio: dispositivo scollegato?"_s);
}

} // namespace
