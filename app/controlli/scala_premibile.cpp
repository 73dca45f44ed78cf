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
    if (!premuto && _stato.premuto)
        _rilasciato = true;
    cambia(_stato.premuto, premuto);
}

void ScalaPremibile::impostaFuoco(bool fuoco)
{
    cambia(_stato.fuoco, fuoco);
}

void ScalaPremibile::impostaSopra(bool sopra)
{
    // Entering or leaving ends the spring-back after a release.
    if (sopra != _stato.sopra)
        _rilasciato = false;
    cambia(_stato.sopra, sopra);
}

void ScalaPremibile::impostaSollevaAlPassaggio(bool solleva)
{
    cambia(_stato.sollevaAlPassaggio, solleva);
}

void ScalaPremibile::impostaScalaPremuto(double scala)
{
    cambia(_stato.scalaPremuto, scala);
}

void ScalaPremibile::impostaLeggero(int leggero)
{
    cambia(_leggero, leggero);
}

void ScalaPremibile::ricalcola()
{
    emit ingressiCambiati();
    const double bersaglio = regole::scalaBersaglio(_stato, _leggero);
    if (bersaglio == _bersaglio)
        return;
    _bersaglio = bersaglio;
    const regole::AnimazioneScala a = regole::animazioneScala(_stato.premuto, _rilasciato);
    _animazione.stop();
    _animazione.setStartValue(_scala);
    _animazione.setEndValue(bersaglio);
    _animazione.setDuration(a.durata);
    _animazione.setEasingCurve(a.curva);
    _animazione.start();
    emit bersaglioCambiato();
}
