/*
 * Follows the last kind of input by filtering the application's events and tells whether the focus
 * highlight shows. `eventFilter` reports key and pointer presses to `imposta`, while
 * `impostaSempre` can force the highlight on. Both compare the combined state before and after, so
 * `evidenziatoCambiato` is emitted only when the visible result changes.
 */
#include "controlli/modo_fuoco.h"

#include <QCoreApplication>
#include <QKeyEvent>

ModoFuoco::ModoFuoco(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(QCoreApplication::instance(), "ModoFuoco", "made before the application");
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ModoFuoco::~ModoFuoco()
{
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void ModoFuoco::impostaSempre(bool sempre)
{
    const bool prima = evidenziato();
    _sempre = sempre;
    if (evidenziato() != prima)
        emit evidenziatoCambiato();
}

void ModoFuoco::imposta(bool evidenziato)
{
    if (evidenziato == _evidenziato)
        return;
    const bool prima = this->evidenziato();
    // Recorded even while `_sempre` masks it, so turning `_sempre` off brings back the state of
    // the last input.
    _evidenziato = evidenziato;
    if (this->evidenziato() != prima)
        emit evidenziatoCambiato();
}

bool ModoFuoco::eventFilter(QObject *oggetto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        // A modifier alone (Ctrl held for a click) is not keyboard navigation.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            break;
        default:
            imposta(true);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        imposta(false);
        break;
    default:
        break;
    }
    // The base returns false, so events are only watched and still reach their receivers.
    return QObject::eventFilter(oggetto, evento);
}
