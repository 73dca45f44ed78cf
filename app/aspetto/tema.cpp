#include "aspetto/tema.h"

#include "aspetto/tinte.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

Tema *registrato = nullptr;

QFont inter(int pixel, std::optional<int> peso, double spaziatura)
{
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(pixel);
    if (peso)
        f.setWeight(QFont::Weight(*peso));
    f.setLetterSpacing(QFont::AbsoluteSpacing, spaziatura);
    return f;
}

} // namespace

Tema::Tema(Aspetto &aspetto, QObject *parent)
    : QObject(parent)
    , _aspetto(aspetto)
{
    connect(&_aspetto, &Aspetto::cambiato, this, &Tema::cambiato);
}

void Tema::registra(Tema *tema)
{
    registrato = tema;
}

Tema *Tema::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT_X(registrato, "Tema::create", "no theme registered before the QML engine");
    QJSEngine::setObjectOwnership(registrato, QJSEngine::CppOwnership);
    return registrato;
}

QColor Tema::sfondo() const { return tinte::sfondo(_aspetto); }
QColor Tema::accento() const { return tinte::accento(_aspetto); }
QColor Tema::suAccento() const { return tinte::suAccento(_aspetto); }

QFont Tema::displaySmall() { return inter(34, 700, -0.9); }
QFont Tema::headlineSmall() { return inter(22, 700, -0.5); }
QFont Tema::titleMedium() { return inter(17, 600, -0.3); }
QFont Tema::bodyLarge() { return inter(17, std::nullopt, -0.3); }
QFont Tema::bodyMedium() { return inter(15, std::nullopt, -0.2); }
QFont Tema::bodySmall() { return inter(13, std::nullopt, -0.1); }
QFont Tema::labelSmall() { return inter(11, 600, 0.1); }
