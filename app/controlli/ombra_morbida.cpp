#include "controlli/ombra_morbida.h"

#include "controlli/sfocatura.h"

#include <QPainter>

#include <cmath>

OmbraMorbida::OmbraMorbida(QQuickItem *parent)
    : ElementoSagomato(parent)
{
}

void OmbraMorbida::impostaColore(const QColor &c)
{
    if (!cambia(_colore, c))
        return;
    emit cambiata();
}

void OmbraMorbida::impostaScostamento(QPointF s)
{
    if (!cambia(_scostamento, s))
        return;
    aggiornaRientro();
    emit cambiata();
}

void OmbraMorbida::impostaSfocatura(double raggio)
{
    if (!cambia(_sfocatura, raggio))
        return;
    aggiornaRientro();
    emit cambiata();
}

void OmbraMorbida::impostaSoloFuori(bool solo)
{
    if (!cambia(_soloFuori, solo))
        return;
    emit cambiata();
}

double OmbraMorbida::margine() const
{
    return sfocatura::estensione(_sfocatura)
        + std::ceil(std::max(std::abs(_scostamento.x()), std::abs(_scostamento.y())));
}

void OmbraMorbida::aggiornaRientro()
{
    impostaRientro(margine());
}

void OmbraMorbida::paint(QPainter *p)
{
    if (_colore.alpha() == 0 || width() <= 0 || height() <= 0)
        return;
    const double s = sfocatura::sigma(_sfocatura);
    // Wide blurs are computed at a reduced size: the result is smooth anyway.
    const double riduzione = s >= 8 ? 4 : s >= 3 ? 2 : 1;
    const QSize lato(static_cast<int>(std::ceil(width() / riduzione)), static_cast<int>(std::ceil(height() / riduzione)));
    QImage alfa(lato, QImage::Format_Alpha8);
    alfa.fill(0);
    {
        QPainter m(&alfa);
        m.setRenderHint(QPainter::Antialiasing);
        m.scale(1 / riduzione, 1 / riduzione);
        m.translate(_scostamento);
        m.fillPath(percorso(), Qt::black);
    }
    sfocatura::sfocaAlfa(alfa, s / riduzione);

    QImage ombra(lato, QImage::Format_ARGB32_Premultiplied);
    ombra.fill(_colore);
    {
        QPainter c(&ombra);
        c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        c.drawImage(0, 0, alfa);
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(QRectF(0, 0, lato.width() * riduzione, lato.height() * riduzione), ombra);
    if (_soloFuori) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setCompositionMode(QPainter::CompositionMode_Clear);
        p->fillPath(percorso(), Qt::black);
    }
}
