#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the shared controls compute: their scale, their animations and which
// costly effects the lightweight-rendering bits leave on.
namespace regole {

struct StatoPremibile
{
    bool premuto = false;
    bool fuoco = false; // keyboard-style focus shown on this control
    bool sopra = false; // the mouse is over it
    bool sollevaAlPassaggio = false;
    double scalaPremuto = 0.96;
};

double scalaBersaglio(const StatoPremibile &s, int leggero);

struct AnimazioneScala
{
    int durata;
    QEasingCurve curva;
};
// `rilasciato`: the pointer went up (or the tap was cancelled) and the mouse
// has not entered or left since: the control springs back past its size.
AnimazioneScala animazioneScala(bool premuto, bool rilasciato);

bool ombraFuoco(int leggero);
int durataFuoco(int leggero);
bool luceVetro(double lucentezza, int leggero);
bool ombreVetro(bool sollevato, int leggero);
bool ombraBottone(int leggero);
QColor riempimentoVetro(const QColor &riempimento, bool riduciTrasparenza);

} // namespace regole

// The same rules for the QML controls.
class RegoleControlli : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool ombraFuoco(int leggero) { return regole::ombraFuoco(leggero); }
    Q_INVOKABLE static int durataFuoco(int leggero) { return regole::durataFuoco(leggero); }
    Q_INVOKABLE static bool luceVetro(double lucentezza, int leggero) { return regole::luceVetro(lucentezza, leggero); }
    Q_INVOKABLE static bool ombreVetro(bool sollevato, int leggero) { return regole::ombreVetro(sollevato, leggero); }
    Q_INVOKABLE static bool ombraBottone(int leggero) { return regole::ombraBottone(leggero); }
    Q_INVOKABLE static QColor riempimentoVetro(const QColor &riempimento, bool riduci)
    {
        return regole::riempimentoVetro(riempimento, riduci);
    }
};
