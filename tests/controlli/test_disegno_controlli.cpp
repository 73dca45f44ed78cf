// Outlines, the shadow blur, the focus mode and the icon set.
#include "controlli/forma_continua.h"
#include "controlli/icone.h"
#include "controlli/modo_fuoco.h"
#include "controlli/sfocatura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FormaContinua, AngoliMorbidiDentroIlRettangolo)
{
    const QRectF r(10, 20, 200, 100);
    const QPainterPath p = forma::rettangoloContinuo(r, 14);
    // The bounds come from floating-point curves, so the corners are compared with a small
    // tolerance instead of exactly.
    EXPECT_LT((p.boundingRect().topLeft() - r.topLeft()).manhattanLength(), 0.01);
    EXPECT_LT((p.boundingRect().bottomRight() - r.bottomRight()).manhattanLength(), 0.01);
    EXPECT_TRUE(p.contains(r.center()));
    // The corner point is cut off; the middle of each side is on the outline.
    EXPECT_FALSE(p.contains(r.topLeft() + QPointF(1, 1)));
    EXPECT_FALSE(p.contains(r.bottomRight() - QPointF(1, 1)));
    EXPECT_TRUE(p.contains(QPointF(r.center().x(), r.top() + 0.5)));
    EXPECT_TRUE(p.contains(QPointF(r.left() + 0.5, r.center().y())));
    // The curve sets in before a circular corner would: where the circular
    // one already runs along the straight edge, this one still bends.
    QPainterPath circolare;
    circolare.addRoundedRect(r, 14, 14);
    // The point lies 12 along the top edge and 0.2 below it. A circular corner of radius 14 has
    // its outline there at 14 - sqrt(14² - 2²), about 0.14, so the point is inside. The continuous
    // corner must still be lower than 0.2 at that spot, which leaves the point outside.
    const QPointF lungoIlLato = r.topLeft() + QPointF(12, 0.2);
    EXPECT_TRUE(circolare.contains(lungoIlLato));
    EXPECT_FALSE(p.contains(lungoIlLato));
}

TEST(FormaContinua, RaggioTroppoGrandeEAltreForme)
{
    // A radius of 50 cannot fit in a height of 20, where half the side is 10; the shape must still
    // span the width and contain its centre.
    const QRectF piccolo(0, 0, 30, 20);
    const QPainterPath p = forma::rettangoloContinuo(piccolo, 50);
    EXPECT_LT((p.boundingRect().size() - piccolo.size()).width(), 0.01);
    EXPECT_TRUE(p.contains(piccolo.center()));
    EXPECT_TRUE(forma::rettangoloContinuo(QRectF(), 14).isEmpty());

    const QRectF largo(0, 0, 120, 40);
    // The circle takes the shorter side as its diameter and is centred: (120 - 40) / 2 = 40 from
    // the left. Circle and capsule are round even though the radius passed is 0.
    const QPainterPath cerchio = forma::percorso(forma::Tipo::Cerchio, largo, 0);
    EXPECT_EQ(cerchio.boundingRect(), QRectF(40, 0, 40, 40));
    const QPainterPath capsula = forma::percorso(forma::Tipo::Capsula, largo, 0);
    EXPECT_EQ(capsula.boundingRect(), largo);
    // The capsule's left end is a half circle of radius 20 around (20, 20). The point (2, 2) is
    // about 25.5 away from that centre, so it falls outside.
    EXPECT_FALSE(capsula.contains(QPointF(2, 2)));
    EXPECT_TRUE(capsula.contains(QPointF(20, 20)));
}

TEST(Sfocatura, SpandeSenzaPerdereOSpostare)
{
    // Alpha8 stores one byte per pixel, so a scan line can be indexed by x. The opaque square
    // covers 25 to 35 both ways, centred on pixel 30 of 61, which leaves 25 empty pixels on each
    // side for the blur to spread into.
    QImage alfa(61, 61, QImage::Format_Alpha8);
    alfa.fill(0);
    for (int y = 25; y < 36; ++y)
        for (int x = 25; x < 36; ++x)
            alfa.scanLine(y)[x] = 255;
    // Summing up to the width, not the line's byte length, keeps the padding bytes of a 61-pixel
    // row out of the total.
    const auto somma = [](const QImage &im) {
        qint64 s = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                s += im.constScanLine(y)[x];
        return s;
    };
    // The blur works in place, so the total has to be taken first. It is 121 * 255 = 30855, and
    // the 3 % tolerance allows about 925 for rounding.
    const qint64 prima = somma(alfa);
    sfocatura::sfocaAlfa(alfa, sfocatura::sigma(12));
    EXPECT_NEAR(static_cast<double>(somma(alfa)), static_cast<double>(prima), prima * 0.03);
    // Centred and symmetric; lighter in the middle, present at the edges.
    EXPECT_LT(alfa.constScanLine(30)[30], 255);
    // Pixel 14 is 11 to the left of the square's edge, so any value there comes from the blur
    // alone.
    EXPECT_GT(alfa.constScanLine(30)[14], 0);
    // Pixels 20 and 40 are both 10 from the centre; a difference of 1 is allowed for integer
    // rounding.
    EXPECT_NEAR(alfa.constScanLine(30)[20], alfa.constScanLine(30)[40], 1);
    EXPECT_NEAR(alfa.constScanLine(20)[30], alfa.constScanLine(40)[30], 1);
    EXPECT_EQ(sfocatura::estensione(0), 0);
    EXPECT_EQ(sfocatura::estensione(22), 40);
}

TEST(ModoFuoco, TastieraAccendePuntatoreSpegne)
{
    ModoFuoco modo;
    // The events go to an object the focus mode was never told about, so it has to notice them
    // application-wide. Delivery through sendEvent is synchronous, and the state can be checked
    // right after each call.
    QObject bersaglio;
    int cambi = 0;
    QObject::connect(&modo, &ModoFuoco::evidenziatoCambiato, [&] { ++cambi; });
    const auto tasto = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(&bersaglio, &e);
    };
    const auto clic = [&] {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&bersaglio, &e);
    };
    EXPECT_FALSE(modo.evidenziato());
    tasto(Qt::Key_Shift);
    EXPECT_FALSE(modo.evidenziato()) << "a modifier alone is not navigation";
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(modo.evidenziato());
    tasto(Qt::Key_Down);
    // The second key finds the highlight already on, so only the first one may have sent the
    // signal.
    EXPECT_EQ(cambi, 1);
    clic();
    EXPECT_FALSE(modo.evidenziato());
    EXPECT_EQ(cambi, 2);

    // The click before this turned the highlight off, so the permanent setting must switch it on
    // by itself and then withstand another click.
    modo.impostaSempre(true);
    EXPECT_TRUE(modo.evidenziato());
    clic();
    EXPECT_TRUE(modo.evidenziato()) << "a television keeps it";
}

// Takes the icon names from the table in the README: the lines that begin with a cell holding a
// name in backquotes. The multiline option lets ^ match at each line instead of only at the start
// of the text.
QStringList nomiNelLeggimi()
{
    QFile f(QStringLiteral(ONDALIA_SORGENTI "/assets/icone/README.md"));
    // ASSERT needs a function returning void, so a file that fails to open is only recorded here;
    // the empty list then stops the caller at its minimum count.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList nomi;
    static const QRegularExpression riga(u"^\\| `([a-z0-9-]+)` \\|"_s, QRegularExpression::MultilineOption);
    for (auto it = riga.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        nomi << it.next().captured(1);
    return nomi;
}

TEST(Icone, OgniNomeElencatoSiDisegnaNelColoreChiesto)
{
    const QStringList nomi = nomiNelLeggimi();
    ASSERT_GE(nomi.size(), 43);
    QStringList file = QDir(QStringLiteral(ONDALIA_SORGENTI "/assets/icone")).entryList({u"*.svg"_s});
    // Drops ".svg" so that file names and listed names can be compared as sets, whatever their
    // order.
    for (QString &n : file)
        n.chop(4);
    EXPECT_EQ(QSet<QString>(file.begin(), file.end()), QSet<QString>(nomi.begin(), nomi.end()))
        << "every shipped icon listed, every listed icon shipped";

    FornitoreIcone fornitore;
    for (const QString &nome : nomi) {
        QSize lato;
        // The id is the icon's name, a slash and the colour as six hex digits without "#".
        const QImage im = fornitore.requestImage(nome + u"/ff453a"_s, &lato, QSize(24, 24));
        // A wrong size ends the test here, because the loops below read pixels at fixed
        // coordinates up to 23.
        ASSERT_EQ(lato, QSize(24, 24)) << nome.toStdString();
        int pieni = 0;
        bool altroColore = false;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const QRgb c = im.pixel(x, y);
                // Counts pixels at least half opaque; without this, a blank image would pass the
                // colour check, having no opaque pixel to compare.
                pieni += qAlpha(c) >= 128;
                // Edge pixels lose precision when unpremultiplied.
                if (qAlpha(c) == 255)
                    altroColore |= (qRed(c) != 0xff || qGreen(c) != 0x45 || qBlue(c) != 0x3a);
            }
        EXPECT_GT(pieni, 4) << nome.toStdString();
        EXPECT_FALSE(altroColore) << nome.toStdString();
    }
}

TEST(Icone, NomeSconosciutoOStranoDaImmagineVuota)
{
    FornitoreIcone fornitore;
    // The first id has a plain but unknown name; the other two contain characters that the
    // README's name pattern does not admit, dots and slashes or a capital. All must give a fully
    // transparent image of the requested size, not a null one, and a null size pointer has to be
    // accepted.
    for (const QString &id : {u"inesistente/ffffff"_s, u"../icone/casa/ffffff"_s, u"Casa/ffffff"_s}) {
        const QImage im = fornitore.requestImage(id, nullptr, QSize(16, 16));
        EXPECT_EQ(im.size(), QSize(16, 16));
        bool vuota = true;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                vuota &= qAlpha(im.pixel(x, y)) == 0;
        EXPECT_TRUE(vuota) << id.toStdString();
    }
}

} // namespace
