/*
 * Keeps a control's inputs, the target scale they lead to and the scale currently shown. Inputs
 * come in through the setters, while `rilasciato`, `bersaglio` and `scala` are read-only
 * properties derived from them.
 */
#pragma once

#include "controlli/regole_controlli.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The animated scale of a pressable control: it follows the target of the
// control's state with the duration and curve that state asks for.
class ScalaPremibile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool premuto READ premuto WRITE impostaPremuto NOTIFY ingressiCambiati)
    Q_PROPERTY(bool fuoco READ fuoco WRITE impostaFuoco NOTIFY ingressiCambiati)
    Q_PROPERTY(bool sopra READ sopra WRITE impostaSopra NOTIFY ingressiCambiati)
    Q_PROPERTY(bool sollevaAlPassaggio READ sollevaAlPassaggio WRITE impostaSollevaAlPassaggio NOTIFY ingressiCambiati)
    Q_PROPERTY(double scalaPremuto READ scalaPremuto WRITE impostaScalaPremuto NOTIFY ingressiCambiati)
    Q_PROPERTY(int leggero READ leggero WRITE impostaLeggero NOTIFY ingressiCambiati)
    Q_PROPERTY(bool rilasciato READ rilasciato NOTIFY ingressiCambiati)
    Q_PROPERTY(double bersaglio READ bersaglio NOTIFY bersaglioCambiato)
    Q_PROPERTY(double scala READ scala NOTIFY scalaCambiata)

public:
    explicit ScalaPremibile(QObject *parent = nullptr);

    bool premuto() const { return _stato.premuto; }
    void impostaPremuto(bool premuto);
    bool fuoco() const { return _stato.fuoco; }
    void impostaFuoco(bool fuoco);
    bool sopra() const { return _stato.sopra; }
    void impostaSopra(bool sopra);
    bool sollevaAlPassaggio() const { return _stato.sollevaAlPassaggio; }
    void impostaSollevaAlPassaggio(bool solleva);
    double scalaPremuto() const { return _stato.scalaPremuto; }
    void impostaScalaPremuto(double scala);
    int leggero() const { return _leggero; }
    void impostaLeggero(int leggero);
    bool rilasciato() const { return _rilasciato; }

    // Takes the new target at once, while `scala` gets there over the animation: just after a
    // press this is 0.96 by default and `scala` is still leaving 1.
    double bersaglio() const { return _bersaglio; }
    double scala() const { return _scala; }
    // The running (or last) animation, for tests that drive its clock.
    QVariantAnimation &animazione() { return _animazione; }

signals:
    // Emitted for each changed input, even when the target stays the same, and before `bersaglio`
    // is updated.
    void ingressiCambiati();
    void bersaglioCambiato();
    void scalaCambiata();

private:
    void ricalcola();

    regole::StatoPremibile _stato;
    int _leggero = 0;
    // Set on release and cleared when the mouse enters or leaves. A new press leaves it set, but
    // the press curve is chosen first.
    bool _rilasciato = false;
    // Target and scale start at 1, the target of an idle control, so nothing animates until the
    // state asks for another scale.
    double _bersaglio = 1;
    double _scala = 1;
    QVariantAnimation _animazione;
};
