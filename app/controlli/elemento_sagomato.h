#pragma once

#include "controlli/forma_continua.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A painted item that draws one control outline (`forma`: 0 rectangle with
// continuous corners, 1 circle, 2 pill, as Premibile's `Forma`), `rientro`
// pixels inside its own bounds so that it may paint around the outline.
class ElementoSagomato : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int forma READ forma WRITE impostaForma NOTIFY sagomaCambiata)
    Q_PROPERTY(double raggio READ raggio WRITE impostaRaggio NOTIFY sagomaCambiata)
    Q_PROPERTY(double rientro READ rientro WRITE impostaRientro NOTIFY sagomaCambiata)

public:
    explicit ElementoSagomato(QQuickItem *parent = nullptr);

    int forma() const { return static_cast<int>(_forma); }
    void impostaForma(int forma);
    double raggio() const { return _raggio; }
    void impostaRaggio(double raggio);
    double rientro() const { return _rientro; }
    void impostaRientro(double rientro);

signals:
    void sagomaCambiata();

protected:
    // The outline's rectangle grown by `di` (negative: shrunk).
    QRectF rettangolo(double di = 0) const;
    QPainterPath percorso(double di = 0) const;
    // Sets a property and repaints; false when it was unchanged.
    template<typename T>
    bool cambia(T &campo, const T &valore)
    {
        if (campo == valore)
            return false;
        campo = valore;
        update();
        return true;
    }

private:
    forma::Tipo _forma = forma::Tipo::Rettangolo;
    double _raggio = 14;
    double _rientro = 0;
};
