/*
 * Filters the window's key presses to steer the focus on a television: with an item in focus,
 * arrows are handed to FrecceTv, whose answer decides whether the key goes on. When the focus is
 * lost, a navigation key brings it back to a first item.
 */
#include "sistema/tasti_tv.h"

#include "tv/frecce_tv.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool tastoDiNavigazione(int tasto)
{
    switch (tasto) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

} // namespace

TastiTv::TastiTv(QQuickWindow &finestra, FrecceTv &frecce)
    : QObject(&finestra)
    , _finestra(finestra)
    , _frecce(frecce)
{
    finestra.installEventFilter(this);
}

bool TastiTv::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != &_finestra || evento->type() != QEvent::KeyPress)
        return false;
    const auto &tasto = *static_cast<QKeyEvent *>(evento);
    if (!tastoDiNavigazione(tasto.key()))
        return false;
    QQuickItem *fuoco = _finestra.activeFocusItem();
    if (fuoco && FrecceTv::direzione(tasto.key()))
        return _frecce.frecceTv(fuoco, tasto);
    // An arrow gets here only when no item has focus.
    if (!_frecce.perso(fuoco))
        return false;
    QQuickItem *primo = _frecce.primoTv(FrecceTv::radice(_finestra));
    if (!primo)
        return false;
    // The press is then swallowed, so it does not also act on the item that just got the focus.
    primo->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
