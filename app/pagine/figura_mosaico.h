#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class CacheFigure;

// Four pictures as one 2 × 2 square with rounded outer corners, put together
// from the shared cache at the size shown: one texture for the whole
// mosaic, clipped once. Given one picture, it fills the box instead, decoded
// only `larghezzaDecodifica` pixels wide when that is set, so that stretched
// it reads as a blur with the box's own rounded corners.
class FiguraMosaico : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList figure READ figure WRITE impostaFigure NOTIFY cambiata)
    Q_PROPERTY(double raggio READ raggio WRITE impostaRaggio NOTIFY cambiata)
    Q_PROPERTY(CacheFigure *cache READ cache WRITE impostaCache NOTIFY cambiata)
    Q_PROPERTY(int larghezzaDecodifica READ larghezzaDecodifica WRITE impostaLarghezzaDecodifica NOTIFY cambiata)
    Q_PROPERTY(bool pronta READ pronta NOTIFY prontaCambiata)

public:
    explicit FiguraMosaico(QQuickItem *parent = nullptr);

    QStringList figure() const { return _figure; }
    void impostaFigure(const QStringList &figure);
    double raggio() const { return _raggio; }
    void impostaRaggio(double raggio);
    CacheFigure *cache() const { return _cache; }
    void impostaCache(CacheFigure *cache);
    int larghezzaDecodifica() const { return _larghezzaDecodifica; }
    void impostaLarghezzaDecodifica(int larghezza);
    bool pronta() const { return !_immagine.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void cambiata();
    void prontaCambiata();

protected:
    void geometryChange(const QRectF &nuova, const QRectF &vecchia) override;
    void componentComplete() override;

private:
    void componi();
    static QCoro::Task<QImage> componiImmagine(CacheFigure *cache, QStringList figure, int lato, double raggio);
    static QCoro::Task<QImage> stendiImmagine(CacheFigure *cache, QString figura, QSize decodifica, QSize box,
                                              double raggio);

    QStringList _figure;
    double _raggio = 0;
    int _larghezzaDecodifica = 0;
    QPointer<CacheFigure> _cache;
    QImage _immagine;
    int _generazione = 0;
};
