#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

// The modules of a QR code, row by row (true: dark); empty when the text
// cannot be encoded.
struct MatriceQr
{
    int lato = 0;
    std::vector<bool> scuri;

    bool scuro(int x, int y) const { return scuri[std::size_t(y) * std::size_t(lato) + std::size_t(x)]; }
};
MatriceQr matriceQr(const QString &testo);

// A QR code of `testo` painted in `colore` on a transparent ground, centred
// and as large as whole modules allow. The light panel around it, which also
// gives the quiet zone, is the view's.
class CodiceQr : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString testo READ testo WRITE setTesto NOTIFY testoChanged)
    Q_PROPERTY(QColor colore READ colore WRITE setColore NOTIFY coloreChanged)
    Q_PROPERTY(int lato READ lato NOTIFY testoChanged)

public:
    explicit CodiceQr(QQuickItem *parent = nullptr);

    QString testo() const { return _testo; }
    void setTesto(const QString &testo);
    QColor colore() const { return _colore; }
    void setColore(const QColor &colore);
    int lato() const { return _matrice.lato; } // modules per side, 0 without a code

    void paint(QPainter *pittore) override;

signals:
    void testoChanged();
    void coloreChanged();

private:
    QString _testo;
    QColor _colore{Qt::black};
    MatriceQr _matrice;
};
