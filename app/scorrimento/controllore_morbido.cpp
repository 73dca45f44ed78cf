/*
 * Turns wheel events on a Flickable into an eased glide of its contentY. The event filter converts
 * the wheel's movement to pixels, passo asks _posizione for a target within limiti, and
 * _animazione writes the values in between.
 */
#include "scorrimento/controllore_morbido.h"

#include <QWheelEvent>

ControlloreMorbido::ControlloreMorbido(QObject *parent)
    : QObject(parent)
{
    _animazione.setDuration(PosizioneMorbida::durataMs);
    _animazione.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animazione, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (_flickable)
            _flickable->setProperty("contentY", v);
    });
    connect(&_animazione, &QAbstractAnimation::stateChanged, this, &ControlloreMorbido::inMovimentoCambiato);
}

ControlloreMorbido::~ControlloreMorbido()
{
    if (_flickable)
        _flickable->removeEventFilter(this);
}

void ControlloreMorbido::impostaFlickable(QQuickItem *flickable)
{
    if (flickable == _flickable)
        return;
    // Stopped before the swap, or a running glide would write the old list's position into the new
    // one.
    _animazione.stop();
    if (_flickable) {
        _flickable->removeEventFilter(this);
        disconnect(_trascinamento);
    }
    _flickable = flickable;
    // The item is typed only as QQuickItem, so the Flickable's signal and properties are reached
    // by name.
    if (_flickable) {
        _flickable->installEventFilter(this);
        // A finger or the mouse dragging the list takes over from a glide.
        _trascinamento = connect(_flickable, SIGNAL(draggingChanged()), this, SLOT(fermaSeTrascinato()));
    }
    emit flickableCambiato();
}

void ControlloreMorbido::fermaSeTrascinato()
{
    if (_flickable && _flickable->property("dragging").toBool())
        _animazione.stop();
}

PosizioneMorbida::Limiti ControlloreMorbido::limiti() const
{
    if (!_flickable)
        return {0, 0};
    const double origine = _flickable->property("originY").toDouble();
    const double sopra = _flickable->property("topMargin").toDouble();
    const double sotto = _flickable->property("bottomMargin").toDouble();
    const double contenuto = _flickable->property("contentHeight").toDouble();
    const double minimo = origine - sopra;
    // With origin 0, margins 10 and 20, content 1000 and height 400, the range is -10 to 620.
    // Content of 100 would give -280, so the maximum is raised to -10 and nothing scrolls.
    return {minimo, std::max(minimo, origine + contenuto + sotto - _flickable->height())};
}

void ControlloreMorbido::passo(double delta)
{
    if (!_flickable)
        return;
    const double attuale = _flickable->property("contentY").toDouble();
    const auto bersaglio = _posizione.passo(delta, attuale, limiti(), inMovimento());
    if (!bersaglio)
        return;
    _animazione.stop();
    // Starting from the current position lets a new step bend a running glide without a jump.
    _animazione.setStartValue(attuale);
    _animazione.setEndValue(*bersaglio);
    _animazione.start();
}

double ControlloreMorbido::deltaRotella(QPoint angolo, QPoint pixel)
{
    if (!pixel.isNull())
        return -pixel.y();
    // Qt reports 120 for a usual wheel notch, so a notch of -120 gives +100 pixels, further down
    // the list. Pixel deltas, when present, are used unscaled.
    return -angolo.y() / 120.0 * 100.0;
}

bool ControlloreMorbido::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == _flickable && evento->type() == QEvent::Wheel) {
        auto *rotella = static_cast<QWheelEvent *>(evento);
        // Sideways wheels and Ctrl+wheel belong to someone else.
        if (rotella->angleDelta().y() == 0 && rotella->pixelDelta().y() == 0)
            return false;
        if (rotella->modifiers() & Qt::ControlModifier)
            return false;
        passo(deltaRotella(rotella->angleDelta(), rotella->pixelDelta()));
        rotella->accept();
        // Returning true keeps the event from the Flickable, whose own scrolling would compete
        // with the animation.
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}
