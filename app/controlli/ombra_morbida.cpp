/*
 * Paints one or two blurred shadows of the shape into an image and shares finished images between
 * items through a process-wide cache. `paint` looks up the key from `chiave`; on a miss it has
 * `dipingi` render each shadow, cuts out the inside if asked, draws the result and stores it.
 * Setters that can alter the margin also renew the inset through `aggiornaRientro`, which leaves
 * room for the blur around the outline.
 */
#include "controlli/ombra_morbida.h"

#include "controlli/sfocatura.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QTextStream>

#include <cmath>

namespace {

// Grids repeat one shadow hundreds of times: blur it once. Painting runs on
// the render thread, one per window.
struct OmbrePronte
{
    // Needed for lookups too: `QCache::object` updates the order of recent use.
    QMutex mutex;
    QCache<QString, QImage> immagini{16 * 1024}; // KiB
};

OmbrePronte &ombrePronte()
{
    static OmbrePronte pronte;
    return pronte;
}

} // namespace

OmbraMorbida::OmbraMorbida(QQuickItem *parent)
    : ElementoSagomato(parent)
{
}

// The margin doesn't depend on this colour, so the inset stays. `impostaColore2` renews it because
// a transparent second shadow drops out of the margin.
void OmbraMorbida::impostaColore(const QColor &c)
{
    if (!cambia(_prima.colore, c))
        return;
    emit cambiata();
}

void OmbraMorbida::impostaScostamento(QPointF s)
{
    if (!cambia(_prima.scostamento, s))
        return;
    aggiornaRientro();
    emit cambiata();
}

void OmbraMorbida::impostaSfocatura(double raggio)
{
    if (!cambia(_prima.sfocatura, raggio))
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
    // An offset of (0, -7.5) adds 8 on every side to the reach of the blur.
    return sfocatura::estensione(sfocatura) + std::ceil(std::max(std::abs(scostamento.x()), std::abs(scostamento.y())));
}

double OmbraMorbida::margine() const
{
    return _seconda.colore.alpha() == 0 ? _prima.margine() : std::max(_prima.margine(), _seconda.margine());
}

// Called before `cambiata` is emitted, so the inset is in place when bindings on `margine` resize
// the item.
void OmbraMorbida::aggiornaRientro()
{
    impostaRientro(margine());
}

// Each value that affects the pixels belongs in the key; one left out would let an item draw
// another's shadow.
QString OmbraMorbida::chiave(double scala) const
{
    QString k;
    QTextStream s(&k);
    s << width() << ' ' << height() << ' ' << forma() << ' ' << raggio() << ' ' << rientro() << ' ' << scala << ' '
      << _soloFuori;
    for (const Ombra *o : {&_prima, &_seconda})
        s << ' ' << o->colore.rgba() << ' ' << o->scostamento.x() << ' ' << o->scostamento.y() << ' ' << o->sfocatura;
    return k;
}

void OmbraMorbida::paint(QPainter *p)
{
    if (width() <= 0 || height() <= 0)
        return;
    // Rounded to hundredths so that nearly equal scales share an image: 1.504 becomes 1.5. The
    // floor keeps it above zero.
    const double scala = std::max(0.01, std::round(p->deviceTransform().m11() * 100) / 100);
    const QString k = chiave(scala);
    OmbrePronte &pronte = ombrePronte();
    {
        // Held while drawing, since the cache owns the image and an insert from another thread
        // could delete it.
        const QMutexLocker blocco(&pronte.mutex);
        if (const QImage *pronta = pronte.immagini.object(k)) {
            p->drawImage(QRectF(0, 0, width(), height()), *pronta);
            return;
        }
    }
    // Rendered without the lock, so two threads may build the same shadow; the later insert
    // replaces the earlier.
    QImage immagine(static_cast<int>(std::ceil(width() * scala)), static_cast<int>(std::ceil(height() * scala)),
                    QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    {
        QPainter q(&immagine);
        q.scale(scala, scala);
        dipingi(&q, _prima);
        dipingi(&q, _seconda);
        if (_soloFuori) {
            q.setRenderHint(QPainter::Antialiasing);
            q.setCompositionMode(QPainter::CompositionMode_Clear);
            q.fillPath(percorso(), Qt::black);
        }
    }
    p->drawImage(QRectF(0, 0, width(), height()), immagine);
    // Cost in KiB: a 400 by 300 image takes 480000 bytes, so 468. Drawing comes before the insert,
    // which gives the image away and drops it at once if it exceeds the cache limit.
    const int kib = std::max(1, int(immagine.sizeInBytes() / 1024));
    const QMutexLocker blocco(&pronte.mutex);
    pronte.immagini.insert(k, new QImage(std::move(immagine)), kib);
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
    // Sigma shrinks with the image: 10 at a quarter of the size becomes 2.5.
    sfocatura::sfocaAlfa(alfa, s / riduzione);

    QImage ombra(lato, QImage::Format_ARGB32_Premultiplied);
    ombra.fill(o.colore);
    {
        QPainter c(&ombra);
        c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        c.drawImage(0, 0, alfa);
    }
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    // Uses the rounded-up size: width 101 at factor 4 gives 26 pixels, drawn 104 wide. Squeezing
    // them into 101 would distort the shadow.
    p->drawImage(QRectF(0, 0, lato.width() * riduzione, lato.height() * riduzione), ombra);
}
