#pragma once

#include <QObject>

class FrecceTv;
class QQuickWindow;

// The television's root key handler. The arrows, select and enter must
// always land somewhere: when the focus is lost (on nothing that can be
// operated) the first control takes it and the key is used up. Otherwise the
// arrows move the focus (FrecceTv), except where the focused control moves
// by them itself (a text field's cursor, a slider). Any other key passes on.
class TastiTv : public QObject
{
    Q_OBJECT

public:
    TastiTv(QQuickWindow &finestra, FrecceTv &frecce);

    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QQuickWindow &_finestra;
    FrecceTv &_frecce;
};
