/*
 * Computes the views' colours and fonts from the appearance on each read, with nothing cached. A
 * change of the appearance is passed on as this object's own signal, which makes bindings read
 * again. registra must run before the engine asks create for the singleton.
 */
#include "aspetto/tema.h"

#include "aspetto/tinte.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

Tema *registrato = nullptr;

} // namespace

Tema::Tema(Aspetto &aspetto, QObject *parent)
    : QObject(parent)
    , _aspetto(aspetto)
{
    connect(&_aspetto, &Aspetto::cambiato, this, &Tema::cambiato);
}

QFont Tema::inter(double pixel, std::optional<int> peso, double spaziatura) const
{
    QFont f(QStringLiteral("Inter"));
    // At scale 1.3 a size of 17 becomes 22.1 and rounds to 22; the letter spacing is not scaled.
    f.setPixelSize(qRound(pixel * scala()));
    if (peso)
        f.setWeight(QFont::Weight(*peso));
    f.setLetterSpacing(QFont::AbsoluteSpacing, spaziatura);
    return f;
}

void Tema::registra(Tema *tema)
{
    registrato = tema;
}

Tema *Tema::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(registrato, "Tema::create", "no theme registered before the QML engine");
    // Without this the engine would own the object and delete it at its own end.
    QJSEngine::setObjectOwnership(registrato, QJSEngine::CppOwnership);
    return registrato;
}

QColor Tema::sfondo() const { return tinte::sfondo(_aspetto); }
QColor Tema::accento() const { return tinte::accento(_aspetto); }
QColor Tema::suAccento() const { return tinte::suAccento(_aspetto); }

QFont Tema::displaySmall() const { return inter(34, 700, -0.9); }
QFont Tema::headlineSmall() const { return inter(22, 700, -0.5); }
QFont Tema::titleMedium() const { return inter(17, 600, -0.3); }
QFont Tema::bodyLarge() const { return inter(17, std::nullopt, -0.3); }
QFont Tema::bodyMedium() const { return inter(15, std::nullopt, -0.2); }
QFont Tema::bodySmall() const { return inter(13, std::nullopt, -0.1); }
QFont Tema::labelSmall() const { return inter(11, 600, 0.1); }
