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

void OmbraMorbida::impostaColore2(const QColor &c)
{
    if (!cambia(_seconda.colore, c))
        return;
    aggiornaRientro();
    emit cambiata();
}

void OmbraMorbida::impostaScostamento2(QPointF s)
{
    if (!cambia(_seconda.scostamento, s))
        return;
    aggiornaRientro();
    emit cambiata();
}

void OmbraMorbida::impostaSfocatura2(double raggio)
{
    if (!cambia(_seconda.sfocatura, raggio))
        return;
    aggiornaRientro();
    emit cambiata();
}

double OmbraMorbida::Ombra::margine() const
{
    return sfocatura::estensione(sfocatura) + std::ceil(std::max(std::abs(scostamento.x()), std::abs(scostamento.y())));
}

double OmbraMorbida::margine() const
{
    const double prima = Ombra{_colore, _scostamento, _sfocatura}.margine();
    return _seconda.colore.alpha() == 0 ? prima : std::max(prima, _seconda.margine());
}

void OmbraMorbida::aggiornaRientro()
{
    impostaRientro(margine());
}

void OmbraMorbida::paint(QPainter *p)
{
    if (width() <= 0 || height() <= 0)
        return;
    dipingi(p, {_colore, _scostamento, _sfocatura});
    dipingi(p, _seconda);
    if (_soloFuori) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setCompositionMode(QPainter::CompositionMode_Clear);
        p->fillPath(percorso(), Qt::black);
    }
}

void OmbraMorbida::dipingi(QPainter *p, const Ombra &o) const
{
    if (o.colore.alpha() == 0)
        return;
    const double s = sfocatura::sigma(o.sfocatura);
    // Wide blurs are computed at a reduced size: the result is smooth anyway.
    const double riduzione = s >= 8 ? 4 : s >= 3 ? 2 : 1;
    const QSize lato(static_cast<int>(std::ceil(width() / riduzione)), static_cast<int>(std::ceil(height() / riduzione)));
    QImage alfa(lato, QImage::Format_Alpha8);
    alfa.fill(0);
    {
        QPainter m(&alfa);
        m.setRenderHint(QPainter::Antialiasing);
        m.scale(1 / riduzione, 1 / riduzione);
        m.translate(o.scostamento);
        m.fillPath(percorso(), Qt::black);
    }
    sfocatura::sfocaAlfa(alfa, s / riduzione);

    QImage ombra(lato, QImage::Format_ARGB32_Premultiplied);
    ombra.fill(o.colore);
    {
        QPainter c(&ombra);
        c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        c.drawImage(0, 0, alfa);
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(QRectF(0, 0, lato.width() * riduzione, lato.height() * riduzione), ombra);
}
