// The QR code: libqrencode's modules, painted whole and centred.
#include "schermi/codice_qr.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// The 7×7 finder square whose top-left module is (x, y).
bool mirino(const MatriceQr &m, int x, int y)
{
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx) {
            // The ring number is the larger of the two distances from the centre (3, 3). Rings 0
            // and 1 form the dark 3×3 core, ring 2 is light and ring 3 is the dark border: (1, 1)
            // is at distance 2 on both axes, so it must be light.
            const int anello = std::max(std::abs(dx - 3), std::abs(dy - 3));
            if (m.scuro(x + dx, y + dy) != (anello != 2))
                return false;
        }
    return true;
}

TEST(CodiceQr, IModuliDiUnIndirizzo)
{
    const MatriceQr m = matriceQr(u"http://127.0.0.1:8080/attiva?code=ABCD-1234"_s);
    ASSERT_GE(m.lato, 21);
    EXPECT_EQ((m.lato - 21) % 4, 0) << "a QR version's side";
    EXPECT_TRUE(mirino(m, 0, 0));
    EXPECT_TRUE(mirino(m, m.lato - 7, 0));
    EXPECT_TRUE(mirino(m, 0, m.lato - 7));
    // A QR code has finders in three corners only, so this also shows that mirino() can say no.
    EXPECT_FALSE(mirino(m, m.lato - 7, m.lato - 7));

    EXPECT_EQ(matriceQr(QString()).lato, 0);
    EXPECT_GT(matriceQr(QString(300, u'è')).lato, m.lato) << "longer texts, larger codes";
}

TEST(CodiceQr, DipintoAModuliInteriEDAlCentro)
{
    CodiceQr qr;
    qr.setTesto(u"http://127.0.0.1:8080/attiva?code=ABCD-1234"_s);
    const int lato = qr.lato();
    ASSERT_GT(lato, 0);
    qr.setSize(QSizeF(200, 200));
    // The image starts transparent, so any pixel the item leaves unpainted can be told by its
    // alpha.
    QImage immagine(200, 200, QImage::Format_ARGB32);
    immagine.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter pittore(&immagine);
        qr.paint(&pittore);
    }
    // Whole pixels per module, with the remainder split around the code. A side of 29 would give
    // 200 / 29 = 6 pixels, 174 in all, and a margin of 13.
    const int modulo = 200 / lato;
    const int margine = (200 - modulo * lato) / 2;
    const auto scuro = [&](int mx, int my) {
        // Each module is sampled near its middle, away from its edges.
        return immagine.pixelColor(margine + mx * modulo + modulo / 2, margine + my * modulo + modulo / 2) == Qt::black;
    };
    const MatriceQr m = matriceQr(qr.testo());
    for (int y = 0; y < lato; ++y)
        for (int x = 0; x < lato; ++x)
            ASSERT_EQ(scuro(x, y), m.scuro(x, y)) << x << "," << y;
    EXPECT_EQ(immagine.pixelColor(margine - 1, margine - 1).alpha(), 0) << "the ground stays the panel's";
    // Module (0, 0) is a finder's corner and so dark: the painting must begin exactly at the
    // margin.
    EXPECT_EQ(immagine.pixelColor(margine, margine), Qt::black);
}

} // namespace
