#include "sistema/tasti_tv.h"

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

// Focus on nothing that can be operated: nowhere, the window's or the root
// view's item, or an item that is hidden or switched off.
bool fuocoPerso(const QQuickWindow &finestra)
{
    const QQuickItem *f = finestra.activeFocusItem();
    return !f || f == finestra.contentItem() || f->parentItem() == finestra.contentItem() || !f->isVisible()
           || !f->isEnabled();
}

} // namespace

TastiTv::TastiTv(QQuickWindow &finestra)
    : QObject(&finestra)
    , _finestra(finestra)
{
    finestra.installEventFilter(this);
}

bool TastiTv::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto != &_finestra || evento->type() != QEvent::KeyPress)
        return false;
    if (!tastoDiNavigazione(static_cast<QKeyEvent *>(evento)->key()) || !fuocoPerso(_finestra))
        return false;
    QQuickItem *primo = _finestra.contentItem()->nextItemInFocusChain(true);
    if (!primo || primo == _finestra.contentItem())
        return false;
    primo->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
