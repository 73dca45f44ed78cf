// The queue view's edits of Lettore, for QML.
#include "player/lettore.h"

namespace {
// Starts the edit without waiting for it; contesto bounds the connection's life.
void avvia(QCoro::Task<> compito, QObject *contesto)
{
    QCoro::connect(std::move(compito), contesto, [] {});
}
} // namespace

void Lettore::togliDallaCoda(int indice)
{
    avvia(togli(indice), this);
}

void Lettore::spostaNellaCoda(int da, int a, const QVariant &mio)
{
    // Undefined or null from QML passes no value, which leaves the entry's mark alone.
    avvia(sposta(da, a, mio.isValid() && !mio.isNull() ? std::optional<bool>(mio.toBool()) : std::nullopt), this);
}

void Lettore::mescolaLaCoda()
{
    avvia(mescolaProssimi(), this);
}
