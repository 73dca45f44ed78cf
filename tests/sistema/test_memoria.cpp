// Freed memory goes back to the system, and only while the window is quiet.
#include "sistema/memoria.h"

#include "attese.h"

#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool allocatoreDiSistema = false; // the sanitizer brings its own
#else
constexpr bool allocatoreDiSistema = true;
#endif

qint64 residenteMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> campi = f.readAll().split(' ');
    return campi.size() > 1 ? campi[1].toLongLong() * 4096 / (1024 * 1024) : -1;
}

// 96 MB in pieces below the direct-from-system size, each followed by a
// small block that stays: the freed pieces cannot fall off the heap's end.
struct Frammenti
{
    std::vector<std::unique_ptr<char[]>> restano;

    Frammenti()
    {
        std::vector<std::unique_ptr<char[]>> grandi;
        for (int i = 0; i < 1536; ++i) {
            grandi.emplace_back(new char[64 * 1024]);
            std::fill_n(grandi.back().get(), 64 * 1024, char(i));
            restano.emplace_back(new char[64]);
        }
    }
};

TEST(Memoria, LePartiLiberateTornanoAlSistema)
{
    if (!allocatoreDiSistema)
        GTEST_SKIP() << "con il sanitizer l'allocatore non è quello di sistema";
    memoria::preparaAllocatore();
    const Frammenti frammenti;
    const qint64 prima = residenteMb();
    ASSERT_GE(memoria::trattenuti(), qint64(90) * 1024 * 1024);
    memoria::restituisci();
    EXPECT_LE(residenteMb(), prima - 64) << "prima " << prima << " MB";
}

// Frames for a while, as in a scroll.
void anima(QQuickWindow &finestra, QQuickItem &quadrato, std::chrono::milliseconds durata)
{
    QElapsedTimer t;
    t.start();
    const auto c = QObject::connect(&finestra, &QQuickWindow::frameSwapped, [&] {
        quadrato.setX(1 - quadrato.x());
        finestra.update();
    });
    finestra.update();
    prova::aspettaFinche([&] { return t.elapsed() >= durata.count(); }, durata * 2);
    QObject::disconnect(c);
}

TEST(Memoria, UnaVoltaPerQuieteDopoIlMovimento)
{
    if (!allocatoreDiSistema)
        GTEST_SKIP() << "con il sanitizer l'allocatore non è quello di sistema";
    using namespace std::chrono_literals;
    QQuickWindow finestra;
    finestra.resize(120, 80);
    QQuickItem quadrato(finestra.contentItem());
    finestra.show();
    const RilascioMemoria rilascio(finestra, 100ms);
    auto frammenti = std::make_unique<Frammenti>();

    anima(finestra, quadrato, 500ms);
    EXPECT_EQ(rilascio.rilasci(), 0) << "mai durante il movimento";

    prova::aspettaFinche([&] { return rilascio.rilasci() > 0; }, 5s);
    EXPECT_EQ(rilascio.rilasci(), 1);
    // A frame now and then (a slider): the quiet spell goes on.
    for (int i = 0; i < 4; ++i) {
        finestra.update();
        prova::aspettaFinche([] { return false; }, 100ms);
    }
    EXPECT_EQ(rilascio.rilasci(), 1);

    frammenti = std::make_unique<Frammenti>();
    anima(finestra, quadrato, 500ms);
    prova::aspettaFinche([&] { return rilascio.rilasci() > 1; }, 5s);
    EXPECT_EQ(rilascio.rilasci(), 2);
}

} // namespace
