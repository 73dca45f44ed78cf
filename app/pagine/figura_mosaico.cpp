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
    componi();
}

void FiguraMosaico::impostaRaggio(double raggio)
{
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

void FiguraMosaico::geometryChange(const QRectF &nuova, const QRectF &vecchia)
{
    QQuickPaintedItem::geometryChange(nuova, vecchia);
    if (nuova.size() != vecchia.size())
        componi();
}

void FiguraMosaico::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    componi();
}

void FiguraMosaico::componi()
{
    const int generazione = ++_generazione;
    if (!isComponentComplete() || !_cache || _figure.size() < 4 || width() <= 0)
        return;
    const qreal rapporto = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int lato = int(std::lround(width() * rapporto));
    QCoro::connect(componiImmagine(_cache, _figure, lato, _raggio * rapporto), this,
                   [this, generazione](const QImage &immagine) {
                       if (generazione != _generazione)
                           return;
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
    for (int i = 0; i < parti.size(); ++i)
        p.drawImage(QRectF((i % 2) * meta, (i / 2) * meta, meta, meta), parti.at(i));
    return immagine;
}

} // namespace

QCoro::Task<QImage> FiguraMosaico::componiImmagine(CacheFigure *cache, QStringList figure, int lato, double raggio)
{
    const FormaFigura forma = quadrato((lato + 1) / 2);
    QList<QImage> parti;
    QPointer<CacheFigure> ancora(cache);
    for (int i = 0; i < 4; ++i) {
        QImage parte = co_await cache->figura(figure.at(i), forma);
        if (!ancora)
            co_return QImage();
        parti.append(parte.isNull() ? figure::segnaposto(forma) : parte);
    }
    co_return unisci(parti, lato, raggio);
}

void FiguraMosaico::paint(QPainter *painter)
{
    if (_immagine.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), _immagine);
}
