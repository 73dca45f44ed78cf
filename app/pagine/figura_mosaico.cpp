/*
 * Keeps one finished image and paints it. Every setter, a change of size and the end of creation
 * lead to componi, which starts a coroutine that awaits pictures from the cache, then joins or
 * stretches them into a clipped image. The result comes back through a callback, replaces
 * _immagine and asks for a repaint. A generation number ties each result to its request, so a slow
 * one cannot overwrite a newer one.
 */
#include "pagine/figura_mosaico.h"

#include "figure/cache_figure.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

FiguraMosaico::FiguraMosaico(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FiguraMosaico::impostaFigure(const QStringList &figure)
{
    if (figure == _figure)
        return;
    _figure = figure;
    emit cambiata();
    // A recycled row shows another playlist: not the last one's pictures
    // while these are put together.
    if (pronta()) {
        _immagine = QImage();
        update();
        emit prontaCambiata();
    }
    componi();
}

void FiguraMosaico::impostaRaggio(double raggio)
{
    // The comparison is relative: when one side is 0 only an exact 0 matches, so going from 0 to a
    // real radius gets through.
    if (qFuzzyCompare(raggio, _raggio))
        return;
    _raggio = raggio;
    emit cambiata();
    componi();
}

void FiguraMosaico::impostaCache(CacheFigure *cache)
{
    if (cache == _cache)
        return;
    _cache = cache;
    emit cambiata();
    componi();
}

void FiguraMosaico::impostaLarghezzaDecodifica(int larghezza)
{
    if (larghezza == _larghezzaDecodifica)
        return;
    _larghezzaDecodifica = larghezza;
    emit cambiata();
    componi();
}

void FiguraMosaico::geometryChange(const QRectF &nuova, const QRectF &vecchia)
{
    QQuickPaintedItem::geometryChange(nuova, vecchia);
    // A move alone leaves the image valid; only a new size needs another composition.
    if (nuova.size() != vecchia.size())
        componi();
}

void FiguraMosaico::componentComplete()
{
    // The base call comes first: it marks the component complete, and componi returns early until
    // then. Properties set during creation therefore cause a single composition, here.
    QQuickPaintedItem::componentComplete();
    componi();
}

void FiguraMosaico::componi()
{
    // Raised before the early returns, so that a call which starts nothing, such as one with an
    // emptied list, still invalidates a result on its way.
    const int generazione = ++_generazione;
    if (_figure.isEmpty() && pronta()) {
        _immagine = QImage();
        update();
        emit prontaCambiata();
    }
    if (!isComponentComplete() || !_cache || _figure.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const qreal rapporto = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Device pixels, not item units: 100 wide on a 1.5 screen gives 150, so the image is not
    // scaled up when painted.
    const QSize box(int(std::lround(width() * rapporto)), int(std::lround(height() * rapporto)));
    QSize decodifica = box;
    // Keeps the box's proportions: a decode width of 32 for a 320 × 180 item gives 32 × 18. The
    // minimum of 1 stops a very flat item from asking for zero height.
    if (_larghezzaDecodifica > 0)
        decodifica = QSize(_larghezzaDecodifica, std::max(1, int(std::lround(_larghezzaDecodifica * height() / width()))));
    // Four or more pictures make a mosaic of the first four; one to three show only the first,
    // since a mosaic needs every cell filled.
    auto compito = _figure.size() >= 4 ? componiImmagine(_cache, _figure, box.width(), _raggio * rapporto)
                                       : stendiImmagine(_cache, _figure.first(), decodifica, box, _raggio * rapporto);
    QCoro::connect(std::move(compito), this, [this, generazione](const QImage &immagine) {
                       if (generazione != _generazione)
                           return;
                       // Replacing one image with another repaints without a signal;
                       // prontaCambiata is for passing between no image and some image.
                       const bool prima = pronta();
                       _immagine = immagine;
                       update();
                       if (prima != pronta())
                           emit prontaCambiata();
                   });
}

namespace {

// Kept out of the coroutine: g++ 12 mishandles braced values inside one.
FormaFigura quadrato(int lato)
{
    return FormaFigura{lato, lato, 0, false};
}

FormaFigura rettangolo(QSize dimensione)
{
    return FormaFigura{dimensione.width(), dimensione.height(), 0, false};
}

// Stretches the whole picture over the box, whatever its proportions. The clip is set before
// drawing because it affects only what is drawn after it; the corners stay transparent.
QImage stendi(const QImage &parte, QSize box, double raggio)
{
    QImage immagine(box, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath bordo;
    bordo.addRoundedRect(QRectF(QPointF(0, 0), box), raggio, raggio);
    p.setClipPath(bordo);
    p.drawImage(QRectF(QPointF(0, 0), box), parte);
    return immagine;
}

QImage unisci(const QList<QImage> &parti, int lato, double raggio)
{
    QImage immagine(lato, lato, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath bordo;
    bordo.addRoundedRect(QRectF(0, 0, lato, lato), raggio, raggio);
    p.setClipPath(bordo);
    const double meta = lato / 2.0;
    // Index to cell, row by row: 0 and 1 on top, 2 and 3 below. With a side of 101 each cell is
    // 50.5 wide, so fractional rectangles meet without a gap.
    for (int i = 0; i < parti.size(); ++i)
        p.drawImage(QRectF((i % 2) * meta, (i / 2) * meta, meta, meta), parti.at(i));
    return immagine;
}

} // namespace

// The list is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first suspension.
QCoro::Task<QImage> FiguraMosaico::componiImmagine(CacheFigure *cache, QStringList figure, int lato, double raggio)
{
    // Rounded up, so that an odd side of 101 asks for pictures of 51, never smaller than their
    // cell.
    const FormaFigura forma = quadrato((lato + 1) / 2);
    QList<QImage> parti;
    QPointer<CacheFigure> ancora(cache);
    for (int i = 0; i < 4; ++i) {
        QImage parte = co_await cache->figura(figure.at(i), forma);
        // The cache may be destroyed during any wait, and the raw pointer must not be used again
        // after that; hence the check at each turn. The null image returned leaves the item not
        // ready.
        if (!ancora)
            co_return QImage();
        // A failed picture becomes a placeholder instead of being skipped, which would shift the
        // later ones into the wrong cells.
        parti.append(parte.isNull() ? figure::segnaposto(forma) : parte);
    }
    co_return unisci(parti, lato, raggio);
}

QCoro::Task<QImage> FiguraMosaico::stendiImmagine(CacheFigure *cache, QString figura, QSize decodifica, QSize box,
                                                  double raggio)
{
    const FormaFigura forma = rettangolo(decodifica);
    QPointer<CacheFigure> ancora(cache);
    QImage parte = co_await cache->figura(figura, forma);
    if (!ancora)
        co_return QImage();
    co_return stendi(parte.isNull() ? figure::segnaposto(forma) : parte, box, raggio);
}

void FiguraMosaico::paint(QPainter *painter)
{
    if (_immagine.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn to the item's present size: after a resize the old image is stretched until the new
    // one arrives.
    painter->drawImage(QRectF(0, 0, width(), height()), _immagine);
}
