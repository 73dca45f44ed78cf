#include "figure/decodifica_figura.h"

#include "controlli/forma_continua.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

int FormaFigura::larghezzaDecodifica() const
{
    return std::clamp(larghezza, minima, massima);
}

QString FormaFigura::chiave() const
{
    return u"%1x%2r%3%4"_s.arg(larghezzaDecodifica()).arg(altezza).arg(raggio).arg(continuo ? u"c"_s : u"s"_s);
}

namespace {

// The box's height: with `altezza` 0 the picture's own proportions, never
// taller than this.
constexpr double altezzaMassima = FormaFigura::massima * 4;

int altezzaIn(double altezza)
{
    return int(std::lround(std::clamp(altezza, 1.0, altezzaMassima)));
}

QSize scatola(const FormaFigura &forma, QSize picture)
{
    const int w = forma.larghezzaDecodifica();
    if (forma.altezza > 0)
        return {w, altezzaIn(double(forma.altezza) * w / std::max(1, forma.larghezza))};
    if (!picture.isValid() || picture.isEmpty())
        return {w, w};
    return {w, altezzaIn(double(picture.height()) * w / picture.width())};
}

// The centred part of the picture with the box's proportions: what is left
// once the overflow of covering the box is cut.
QRect parteCoperta(QSize propria, QSize box)
{
    const qint64 larghezzaPerBox = qint64(propria.width()) * box.height();
    const qint64 altezzaPerBox = qint64(box.width()) * propria.height();
    QSize parte = propria;
    if (larghezzaPerBox > altezzaPerBox)
        parte.setWidth(int(std::clamp<double>(std::lround(double(propria.height()) * box.width() / box.height()), 1,
                                              propria.width())));
    else if (larghezzaPerBox < altezzaPerBox)
        parte.setHeight(int(std::clamp<double>(std::lround(double(propria.width()) * box.height() / box.width()), 1,
                                               propria.height())));
    return {QPoint((propria.width() - parte.width()) / 2, (propria.height() - parte.height()) / 2), parte};
}

QPainterPath contorno(const QRectF &r, const FormaFigura &forma, double raggio)
{
    if (forma.continuo)
        return forma::rettangoloContinuo(r, raggio);
    QPainterPath p;
    p.addRoundedRect(r, raggio, raggio);
    return p;
}

// The corners cut with antialiased edges (a clip path would be aliased).
QImage ritagliaAngoli(const QImage &piena, const FormaFigura &forma)
{
    // The radius shrinks with the width (12 at 4800 becomes 6 at 2400) and stops at half the
    // shorter side, where the corners meet.
    const double raggio = std::min(forma.raggio * piena.width() / std::max(1, forma.larghezza),
                                   std::min(piena.width(), piena.height()) / 2.0);
    if (raggio <= 0)
        return piena;
    QImage tagliata(piena.size(), QImage::Format_ARGB32_Premultiplied);
    tagliata.fill(Qt::transparent);
    QPainter p(&tagliata);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The picture itself is the brush, so filling the outline copies its pixels and blends only
    // the edges.
    p.setBrush(QBrush(piena));
    p.drawPath(contorno(QRectF(QPointF(0, 0), piena.size()), forma, raggio));
    p.end();
    return tagliata;
}

} // namespace

namespace figure {

QImage decodifica(const QByteArray &dati, const FormaFigura &forma)
{
    if (dati.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(dati);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lettore(&buffer);
    lettore.setAutoTransform(true);
    const QSize propria = lettore.size();
    if (!lettore.canRead() || !propria.isValid() || propria.isEmpty())
        return {};
    // The clip and the scaling apply before the turn the picture's metadata asks for.
    const bool girata = lettore.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize box = scatola(forma, girata ? propria.transposed() : propria);
    const QSize daLeggere = girata ? box.transposed() : box;
    // Only the part that shows is scaled, so memory follows the box, however
    // far the picture's proportions are from it.
    lettore.setClipRect(parteCoperta(propria, daLeggere));
    lettore.setScaledSize(daLeggere);
    QImage immagine = lettore.read();
    if (immagine.isNull())
        return {};
    if (immagine.size() != box)
        immagine = immagine.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return ritagliaAngoli(immagine.convertToFormat(QImage::Format_ARGB32_Premultiplied), forma);
}

QImage segnaposto(const FormaFigura &forma)
{
    const QSize box = scatola(forma, {});
    // The pixels start uninitialised; the opaque gradient must cover the whole rectangle.
    QImage piena(box, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&piena);
    QLinearGradient sfumatura(0, 0, box.width(), box.height());
    sfumatura.setColorAt(0, QColor(0x2C, 0x2C, 0x2E));
    sfumatura.setColorAt(1, QColor(0x1C, 0x1C, 0x1E));
    p.fillRect(piena.rect(), sfumatura);
    // The note, drawn white and dimmed, a third of the shorter side.
    const double lato = std::min(box.width(), box.height()) / 3.0;
    QSvgRenderer nota(u":/icone/note.svg"_s);
    QImage icona(QSize(int(std::ceil(lato)), int(std::ceil(lato))), QImage::Format_ARGB32_Premultiplied);
    icona.fill(Qt::transparent);
    {
        // This scope ends the painter before icona is drawn into piena.
        QPainter pi(&icona);
        nota.render(&pi);
        // SourceIn keeps the alpha already drawn and replaces the colour, which turns the note
        // white.
        pi.setCompositionMode(QPainter::CompositionMode_SourceIn);
        pi.fillRect(icona.rect(), QColor(255, 255, 255));
    }
    p.setOpacity(0.22);
    p.drawImage(QPointF((box.width() - icona.width()) / 2.0, (box.height() - icona.height()) / 2.0), icona);
    // Painting must be over before ritagliaAngoli reads piena.
    p.end();
    return ritagliaAngoli(piena, forma);
}

} // namespace figure
