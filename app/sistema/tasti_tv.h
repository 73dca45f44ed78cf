#pragma once

#include <QObject>

class QQuickWindow;

// On a television the arrows, select and enter must always land somewhere:
// when the focus is on nothing that can be operated, the first such control
// takes it and the key is used up. Any other key, or a key with a place to
// go, passes on unchanged.
class TastiTv : public QObject
{
    Q_OBJECT

public:
    explicit TastiTv(QQuickWindow &finestra);

    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QQuickWindow &_finestra;
};
