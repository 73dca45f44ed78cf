// The smooth wheel's targets and bringing a focused control into view.
#include "scorrimento/controllore_morbido.h"
#include "scorrimento/posizione_morbida.h"
#include "scorrimento/scorrimento.h"

#include <gtest/gtest.h>

namespace {

constexpr PosizioneMorbida::Limiti lunga{0, 1000};

TEST(PosizioneMorbida, PassiRapidiSiSommano)
{
    PosizioneMorbida p;
    EXPECT_EQ(p.passo(100, 0, lunga, false), 100);
    // The glide has barely moved; the next steps build on the pending target.
    EXPECT_EQ(p.passo(100, 12, lunga, true), 200);
    EXPECT_EQ(p.passo(100, 40, lunga, true), 300);
    EXPECT_EQ(p.bersaglioPendente(), 300);
}

TEST(PosizioneMorbida, SenzaMovimentoSiParteDallOffset)
{
    PosizioneMorbida p;
    p.passo(100, 0, lunga, false);
    // The glide ended (or a drag moved the list) at 500.
    EXPECT_EQ(p.passo(100, 500, lunga, false), 600);
}

TEST(PosizioneMorbida, ZeroSogliaEBordi)
{
    PosizioneMorbida p;
    EXPECT_EQ(p.passo(0, 0, lunga, false), std::nullopt);
    EXPECT_EQ(p.bersaglioPendente(), std::nullopt) << "a zero step is ignored altogether";
    EXPECT_EQ(p.passo(0.3, 0, lunga, false), std::nullopt);
    EXPECT_EQ(p.bersaglioPendente(), 0.3);
    EXPECT_EQ(p.passo(0.5, 0, lunga, false), 0.5);

    // Beyond either end: clamped, and nothing to do when already there.
    EXPECT_EQ(p.passo(300, 900, lunga, false), 1000);
    EXPECT_EQ(p.passo(300, 1000, lunga, false), std::nullopt);
    EXPECT_EQ(p.passo(-300, 100, lunga, false), 0);
    EXPECT_EQ(p.passo(-300, 0, lunga, false), std::nullopt);
    // Content shorter than the view: nowhere to go.
    EXPECT_EQ(p.passo(100, 0, {0, -50}, false), std::nullopt);
}

TEST(ControlloreMorbido, DeltaDellaRotella)
{
    EXPECT_EQ(ControlloreMorbido::deltaRotella({0, -120}, {}), 100);
    EXPECT_EQ(ControlloreMorbido::deltaRotella({0, 240}, {}), -200);
    EXPECT_EQ(ControlloreMorbido::deltaRotella({0, -120}, {0, -7}), 7) << "touchpads give pixels";
}

TEST(Scorrimento, CentraSoloSeServe)
{
    // View 400 high at offset 200; content from 0 to 2000 (max offset 1600).
    EXPECT_EQ(scorrimento::centraSeServe(300, 40, 200, 400, 0, 1600), std::nullopt);
    EXPECT_EQ(scorrimento::centraSeServe(700, 40, 200, 400, 0, 1600), 520);
    EXPECT_EQ(scorrimento::centraSeServe(590, 40, 200, 400, 0, 1600), 410) << "partly hidden counts";
    EXPECT_EQ(scorrimento::centraSeServe(50, 40, 200, 400, 0, 1600), 0);
    EXPECT_EQ(scorrimento::centraSeServe(1950, 40, 200, 400, 0, 1600), 1600);
}

} // namespace
