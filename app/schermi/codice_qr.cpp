/*
 * Encodes a text with libqrencode into a square of dark and light modules and paints it as a Qt
 * Quick item. Encoding happens when the text changes; paint works from the kept matrix, so a
 * resize or a new colour does not encode again.
 */
#include "schermi/codice_qr.h"

#include <QPainter>

#include <qrencode.h>

#include <cmath>
#include <memory>

MatriceQr matriceQr(const QString &testo)
{
    MatriceQr m;
    if (testo.isEmpty())
        return m;
    const QByteArray utf8 = testo.toUtf8();
    // Level M: a phone still reads it from a television across the room.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> codice(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!codice)
        return m;
    m.lato = codice->width;
    m.scuri.resize(std::size_t(m.lato) * std::size_t(m.lato));
    // libqrencode keeps the module's colour in the lowest bit; the other bits describe its role.
    for (std::size_t i = 0; i < m.scuri.size(); ++i)
        m.scuri[i] = (codice->data[i] & 1) != 0;
    return m;
}

CodiceQr::CodiceQr(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void CodiceQr::setTesto(const QString &testo)
{
    if (testo == _testo)
        return;
    _testo = testo;
    _matrice = matriceQr(testo);
    emit testoChanged();
    update();
}

void CodiceQr::setColore(const QColor &colore)
{
    if (colore == _colore)
        return;
    _colore = colore;
    emit coloreChanged();
    update();
}

void CodiceQr::paint(QPainter *pittore)
{
    const int lato = _matrice.lato;
    if (lato == 0)
        return;
    // In 100 pixels, 29 modules get 3 pixels each: 87 in all, starting at 7. In 20 pixels each
    // gets about 0.69.
    const qreal spazio = std::min(width(), height());
    // Whole modules keep the edges sharp; smaller than one pixel they cannot be.
    const qreal modulo = spazio >= lato ? std::floor(spazio / lato) : spazio / lato;
    const qreal x0 = std::round((width() - modulo * lato) / 2);
    const qreal y0 = std::round((height() - modulo * lato) / 2);
    for (int y = 0; y < lato; ++y) {
        int x = 0;
        while (x < lato) {
            if (!_matrice.scuro(x, y)) {
                ++x;
                continue;
            }
            // Adjacent dark modules become one rectangle, which avoids seams between them at
            // fractional sizes.
            const int inizio = x;
            while (x < lato && _matrice.scuro(x, y))
                ++x;
            pittore->fillRect(QRectF(x0 + inizio * modulo, y0 + y * modulo, (x - inizio) * modulo, modulo), _colore);
        }
    }
}
