// What the lyrics view is told: lines, plain text, the current line and when
// to scroll, on a clock the test drives. Lyrics come from files on disk.
#include "testi/cache_testi.h"
#include "testi/testi.h"
#include "testi/testo_in_vista.h"

#include "testi_leggibili.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Banco
{
    QTemporaryDir dati;
    QNetworkAccessManager http;
    // Nothing listens there: every track below is answered from its file.
    Testi testi{dati.path(), u"http://127.0.0.1:9"_s, http};
    qint64 orologio = 100'000;
    TestoInVista vista{testi, [this] { return orologio; }};

    BranoRef brano(const QString &id, int durata, RispostaTesti risposta)
    {
        const QString cartella = QDir(dati.path()).filePath(u"testi"_s);
        QDir().mkpath(cartella);
        QFile f(cacheTesti::file(cartella, id));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cacheTesti::codifica({QDateTime::currentMSecsSinceEpoch(), std::move(risposta)}));
        auto b = std::make_shared<Brano>();
        b->id = id;
        b->durataSecondi = durata;
        return b;
    }
};

TEST(TestoInVista, SegueLaRigaEScorreQuandoDeve)
{
    Banco b;
    const BranoRef sincronizzato = b.brano(u"s"_s, 20, {u"[00:05]a\n[00:10]\n[00:15]c"_s, std::nullopt});
    QSignalSpy scorri(&b.vista, &TestoInVista::scorri);
    QSignalSpy corrente(&b.vista, &TestoInVista::correnteCambiata);

    b.vista.segui(3);
    b.vista.mostra(sincronizzato);
    EXPECT_FALSE(b.vista.caricamento());
    EXPECT_FALSE(b.vista.assente());
    ASSERT_EQ(b.vista.righe().size(), 3);
    EXPECT_EQ(b.vista.righe()[1].toMap().value(u"testo"_s), u"♪"_s);
    EXPECT_EQ(b.vista.righe()[2].toMap().value(u"tempo"_s).toDouble(), 15.0);
    EXPECT_EQ(b.vista.semplice(), u""_s);
    EXPECT_EQ(b.vista.corrente(), -1);
    EXPECT_EQ(scorri.count(), 0);

    // The first scroll jumps, the later ones glide.
    b.vista.segui(4.8);
    EXPECT_EQ(b.vista.corrente(), 0);
    ASSERT_EQ(scorri.count(), 1);
    EXPECT_EQ(scorri.takeFirst(), (QVariantList{0, true}));
    b.vista.segui(9.8);
    EXPECT_EQ(scorri.takeFirst(), (QVariantList{1, false}));
    const int cambi = corrente.count();
    b.vista.segui(9.9);
    EXPECT_EQ(corrente.count(), cambi) << "the same line: nothing to tell";

    // A user scroll holds the automatic one back while fewer than 4 whole
    // seconds have passed; the current line still moves.
    b.vista.scorrimentoUtente();
    b.orologio += 3999;
    b.vista.segui(14.8);
    EXPECT_EQ(b.vista.corrente(), 2);
    EXPECT_EQ(scorri.count(), 0);
    b.orologio += 1;
    b.vista.segui(5);
    EXPECT_EQ(b.vista.corrente(), 0);
    EXPECT_EQ(scorri.takeFirst(), (QVariantList{0, false}));

    // Back before the first line: no line, no scroll.
    b.vista.segui(1);
    EXPECT_EQ(b.vista.corrente(), -1);
    EXPECT_EQ(scorri.count(), 0);

    EXPECT_TRUE(b.vista.toccabile());
    EXPECT_DOUBLE_EQ(b.vista.frazione(1), 0.5);
    EXPECT_EQ(b.vista.frazione(3), -1);
    EXPECT_EQ(b.vista.frazione(-1), -1);

    // The same track again changes nothing; another one starts over.
    b.vista.segui(12);
    b.vista.mostra(sincronizzato);
    EXPECT_EQ(b.vista.corrente(), 1);
    const BranoRef altro = b.brano(u"t"_s, 20, {u"[00:01]x\n[00:30]y"_s, std::nullopt});
    b.vista.scorrimentoUtente();
    b.vista.mostra(altro);
    EXPECT_EQ(b.vista.corrente(), -1) << "the new track starts from its beginning, not the old one's end";
    b.vista.segui(2);
    EXPECT_EQ(b.vista.corrente(), 0);
    EXPECT_EQ(scorri.takeLast(), (QVariantList{0, true})) << "a new first scroll, and no user scroll carried over";
}

TEST(TestoInVista, TestoSempliceAssenteENonToccabile)
{
    Banco b;
    b.vista.mostra(b.brano(u"p"_s, 20, {u"niente tempi"_s, u"solo parole"_s}));
    EXPECT_TRUE(b.vista.righe().isEmpty());
    EXPECT_EQ(b.vista.semplice(), u"solo parole"_s);
    EXPECT_FALSE(b.vista.toccabile());
    EXPECT_FALSE(b.vista.assente());
    b.vista.segui(5);
    EXPECT_EQ(b.vista.corrente(), -1);

    b.vista.mostra(b.brano(u"n"_s, 20, {}));
    EXPECT_TRUE(b.vista.assente());
    EXPECT_EQ(b.vista.semplice(), u""_s);

    // Under a second long: lines are shown but cannot be tapped.
    b.vista.mostra(b.brano(u"z"_s, 0, {u"[00:00.20]breve"_s, std::nullopt}));
    EXPECT_EQ(b.vista.righe().size(), 1);
    EXPECT_FALSE(b.vista.toccabile());
    EXPECT_EQ(b.vista.frazione(0), -1);

    b.vista.mostra(nullptr);
    EXPECT_FALSE(b.vista.assente());
    EXPECT_FALSE(b.vista.caricamento());
}

} // namespace
