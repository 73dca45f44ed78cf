/*
 * Turns changes of a control's state into an animated scale. Each setter ignores an unchanged
 * value, stores a new one and calls `ricalcola`, which asks `regole` for the target and starts an
 * animation only if the target moved. The animation's ticks then update `_scala`.
 */
#include "controlli/scala_premibile.h"

ScalaPremibile::ScalaPremibile(QObject *parent)
    : QObject(parent)
{
    connect(&_animazione, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _scala = v.toDouble();
        emit scalaCambiata();
    });
}

void ScalaPremibile::impostaPremuto(bool premuto)
{
    if (premuto == _stato.premuto)
        return;
    // Set before `ricalcola`, which picks the spring curve by it.
    if (!premuto)
        _rilasciato = true;
    _stato.premuto = premuto;
    ricalcola();
}

void ScalaPremibile::impostaFuoco(bool fuoco)
{
    if (fuoco == _stato.fuoco)
        return;
    _stato.fuoco = fuoco;
    ricalcola();
}

void ScalaPremibile::impostaSopra(bool sopra)
{
    if (sopra == _stato.sopra)
        return;
    _stato.sopra = sopra;
    _rilasciato = false;
    ricalcola();
}

void ScalaPremibile::impostaSollevaAlPassaggio(bool solleva)
{
    if (solleva == _stato.sollevaAlPassaggio)
        return;
    _stato.sollevaAlPassaggio = solleva;
    ricalcola();
}

void ScalaPremibile::impostaScalaPremuto(double scala)
{
    if (scala == _stato.scalaPremuto)
        return;
    _stato.scalaPremuto = scala;
    ricalcola();
}

void ScalaPremibile::impostaLeggero(int leggero)
{
    if (leggero == _leggero)
        return;
    _leggero = leggero;
    ricalcola();
}

void ScalaPremibile::ricalcola()
{
    emit ingressiCambiati();
    const double bersaglio = regole::scalaBersaglio(_stato, _leggero);
    // Focus gained while pressed leaves the target at `scalaPremuto`, so the running animation
    // isn't restarted.
    if (bersaglio == _bersaglio)
        return;
    _bersaglio = bersaglio;
    const regole::AnimazioneScala a = regole::animazioneScala(_stato.premuto, _rilasciato);
    _animazione.stop();
    // Starts from the scale reached so far: a run cut short at 0.98 goes on from 0.98.
    _animazione.setStartValue(_scala);
    _animazione.setEndValue(bersaglio);
    _animazione.setDuration(a.durata);
    _animazione.setEasingCurve(a.curva);
    _animazione.start();
    emit bersaglioCambiato();
}
