/*
 * Finds the vertical list in or around an item by walking the item tree, and glides it by
 * animating its contentY. Both walks share one test of what counts as such a list. The target
 * offset comes from a function that works on plain numbers, so portaAlCentro gathers geometry,
 * asks for a target and animates only if it gets one.
 */
#include "scorrimento/scorrimento.h"

#include <QQuickItem>

#include <algorithm>

namespace scorrimento {

std::optional<double> centraSeServe(double cima, double altezza, double offset, double altezzaVista,
                                    double minimo, double massimo)
{
    if (cima >= offset && cima + altezza <= offset + altezzaVista)
        return std::nullopt;
    // With top 900, height 100 and a view of 400 the target is 900 + 50 - 200 = 750, cut to 600 if
    // massimo is 600. Content shorter than the view puts massimo below minimo, and std::clamp is
    // undefined for reversed bounds, hence the inner max.
    const double bersaglio = std::clamp(cima + altezza / 2 - altezzaVista / 2, minimo, std::max(minimo, massimo));
    if (bersaglio == offset)
        return std::nullopt;
    return bersaglio;
}

bool listaVerticale(QQuickItem *f)
{
    if (!f->inherits("QQuickFlickable"))
        return false;
    enum { automatica = 0x0, orizzontale = 0x1, seServe = 0xc };
    const int direzione = f->property("flickableDirection").toInt();
    if (direzione == orizzontale)
        return false;
    // Only content that overflows sideways and not downwards is refused, so a list still empty,
    // with both sizes 0, counts as vertical.
    if (direzione == automatica || direzione == seServe)
        return !(f->property("contentWidth").toDouble() > f->width()
                 && f->property("contentHeight").toDouble() <= f->height());
    return true;
}

} // namespace scorrimento

using scorrimento::listaVerticale;

QQuickItem *Scorrimento::listaPrincipale(QQuickItem *radice)
{
    QList<QQuickItem *> coda{radice};
    // The queue grows while it is read, so the walk goes by index: append may move the storage and
    // would invalidate iterators. Level order makes the outermost list win.
    for (qsizetype i = 0; i < coda.size(); ++i) {
        QQuickItem *elemento = coda[i];
        if (!elemento)
            continue;
        if (listaVerticale(elemento))
            return elemento;
        coda.append(elemento->childItems());
    }
    return nullptr;
}

void Scorrimento::portaAlCentro(QQuickItem *elemento)
{
    if (!elemento)
        return;
    QQuickItem *lista = elemento->parentItem();
    while (lista && !listaVerticale(lista))
        lista = lista->parentItem();
    if (!lista)
        return;
    auto *contenuto = qvariant_cast<QQuickItem *>(lista->property("contentItem"));
    if (!contenuto)
        return;
    const QRectF r = elemento->mapRectToItem(contenuto, QRectF(0, 0, elemento->width(), elemento->height()));
    const double origine = lista->property("originY").toDouble();
    // A ListView's originY can differ from 0, so both limits start from it.
    const double minimo = origine - lista->property("topMargin").toDouble();
    const double massimo = origine + lista->property("contentHeight").toDouble()
        + lista->property("bottomMargin").toDouble() - lista->height();
    const double offset = lista->property("contentY").toDouble();
    const auto bersaglio = scorrimento::centraSeServe(r.top(), r.height(), offset, lista->height(), minimo, massimo);
    if (!bersaglio)
        return;
    // Two running glides would both write contentY.
    if (_animazione)
        _animazione->stop();
    // With no start value the glide begins at the current contentY. The list is the parent, so the
    // animation dies with it.
    _animazione = new QPropertyAnimation(lista, "contentY", lista);
    _animazione->setDuration(durataMs);
    _animazione->setEasingCurve(QEasingCurve::OutCubic);
    _animazione->setEndValue(*bersaglio);
    _animazione->start(QAbstractAnimation::DeleteWhenStopped);
}
