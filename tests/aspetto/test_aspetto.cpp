/*
 * Checks the appearance settings and what is derived from them. One object holds theme, scale and
 * optional accent, reads them from JSON and announces real changes. The colour functions compute
 * from that object on each call, with an own accent taking precedence over the theme's. The font
 * object follows its change signal and announces its own, so a new scale reaches the text sizes
 * without another call.
 */
#include "aspetto/aspetto.h"
#include "aspetto/tema.h"
#include "aspetto/tinte.h"
#include "sample/errore_decodifica.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Malformed text gives an empty object rather than an error, so a typo in a case would be read as
// "{}" and yield the defaults.
QJsonObject oggetto(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(Aspetto, LetturaConLimiti)
{
    // Numbers out of range are clamped, theme to 0–4 and scale to 0.85–1.3, and a fractional theme
    // is cut: 2.9 gives 2. The accent is the ARGB value as an unsigned decimal, 4294956554 being
    // 0xFFFFD60A. A scale of 1.12 is kept as read, unlike in the setter, which rounds it.
    const struct
    {
        const char *json;
        int tema;
        double scala;
        std::optional<QRgb> accento;
    } casi[] = {
        {"{}", 0, 1.0, std::nullopt},
        {R"({"tema":7,"scala":2})", 4, 1.3, std::nullopt},
        {R"({"tema":-1,"scala":0.1})", 0, 0.85, std::nullopt},
        {R"({"tema":2.9,"scala":1.12,"accento":null})", 2, 1.12, std::nullopt},
        {R"({"accento":4294956554})", 0, 1.0, 0xFFFFD60A},
    };
    for (const auto &c : casi) {
        Aspetto a;
        a.daJson(oggetto(c.json));
        EXPECT_EQ(a.tema(), c.tema) << c.json;
        EXPECT_DOUBLE_EQ(a.scala(), c.scala) << c.json;
        EXPECT_EQ(a.accento().has_value(), c.accento.has_value()) << c.json;
        // Both sides are tested because a failed EXPECT does not stop the case, and an empty
        // optional must not be dereferenced.
        if (c.accento && a.accento()) {
            EXPECT_EQ(a.accento()->rgba(), *c.accento);
        }
    }
    for (const char *errato : {R"({"tema":"scuro"})", R"({"scala":"grande"})", R"({"accento":1.5})", R"({"accento":"#fff"})"}) {
        Aspetto a;
        // Starting from a theme other than the default 0 makes a partial or resetting read visible
        // after the exception.
        a.impostaTema(3);
        EXPECT_THROW(a.daJson(oggetto(errato)), ErroreDecodifica) << errato;
        EXPECT_EQ(a.tema(), 3) << "nothing applied";
    }
}

TEST(Aspetto, ImpostazioniENotifiche)
{
    Aspetto a;
    QSignalSpy cambi(&a, &Aspetto::cambiato);
    a.impostaScala(1.12);
    EXPECT_DOUBLE_EQ(a.scala(), 1.1);
    a.impostaScala(1.13);
    EXPECT_DOUBLE_EQ(a.scala(), 1.15);
    a.impostaScala(1.151); // rounds to the same step: no notice
    a.impostaTema(9);
    EXPECT_EQ(a.tema(), 4);
    a.impostaTema(4);
    // Three notices: 1.12 to 1.1, 1.13 to 1.15, and theme 9 clamped to 4. The scale moves in steps
    // of 0.05, and setting a value equal to the stored one stays silent.
    EXPECT_EQ(cambi.count(), 3);

    a.impostaAccento(QColor::fromRgba(0xFFFFD60A));
    a.impostaTema(1);
    EXPECT_EQ(tinte::accento(a).rgba(), 0xFFFFD60A) << "an own accent survives a palette change";
    a.impostaAccento(std::nullopt);
    EXPECT_EQ(tinte::accento(a).rgba(), 0xFF6F8DFF);
    EXPECT_EQ(a.aTestoJson(), R"({"tema":1,"accento":null,"scala":1.15})");
}

TEST(Tinte, ColoriELuminanza)
{
    Aspetto a;
    EXPECT_EQ(tinte::accento(a).rgba(), 0xFF0A84FF);
    EXPECT_EQ(tinte::sfondo(a).rgba(), 0xFF000000);
    EXPECT_EQ(tinte::suAccento(a), QColor(Qt::white));
    a.impostaAccento(QColor::fromRgba(0xFFFFD60A));
    EXPECT_EQ(tinte::suAccento(a).rgba(), 0xFF12131A);
    EXPECT_EQ(tinte::sfondo(a).rgba(), 0xFF000000) << "the own accent never changes the background";

    EXPECT_NEAR(tinte::luminanza(Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(tinte::luminanza(Qt::black), 0.0, 1e-9);
    // Channels are linearised before weighting: 128 / 255 is about 0.502, but its linear value is
    // about 0.216.
    EXPECT_NEAR(tinte::luminanza(QColor(128, 128, 128)), 0.2158605, 1e-6);
    const QRgb palette[] = {0xFF0A84FF, 0xFF6F8DFF, 0xFF4F6DFF, 0xFF2BB07D, 0xFFE08A4C};
    for (int i = 0; i < 5; ++i) {
        // The yellow accent set above would otherwise hide every palette colour.
        a.impostaAccento(std::nullopt);
        a.impostaTema(i);
        EXPECT_EQ(tinte::accento(a).rgba(), palette[i]);
        EXPECT_EQ(tinte::suAccento(a), QColor(Qt::white)) << "every palette accent is dark enough for white";
    }

    const QColor rosso = Aspetto::accentoDaTonalita(0);
    EXPECT_EQ(rosso.rgb(), qRgb(255, 71, 71));
    EXPECT_EQ(Aspetto::accentoDaTonalita(120).hue(), 120);
    EXPECT_EQ(Aspetto::accentoDaTonalita(359).alpha(), 255);
}

} // namespace

namespace {

TEST(Tema, ITestiSeguonoLaScalaDellAspetto)
{
    Aspetto a;
    Tema t(a);
    EXPECT_EQ(t.bodyMedium().pixelSize(), 15);
    QSignalSpy cambi(&t, &Tema::cambiato);
    a.impostaScala(1.3);
    EXPECT_EQ(cambi.size(), 1);
    EXPECT_EQ(t.bodyMedium().pixelSize(), 20); // 19.5 rounded
    EXPECT_EQ(t.displaySmall().pixelSize(), 44);
}

} // namespace
