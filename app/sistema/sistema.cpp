/*
 * Derives the television flag, the rendering bits and the first window size from environment
 * variables; Piattaforma keeps the two flags for the views.
 */
#include "sistema/sistema.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace sistema {

namespace {
bool acceso(const QProcessEnvironment &ambiente, const char *nome)
{
    // Only exactly "1" switches a flag on; "true" does not.
    return ambiente.value(QString::fromLatin1(nome)) == u"1";
}
} // namespace

bool rilevaTv(const QProcessEnvironment &ambiente)
{
    return acceso(ambiente, "ONDALIA_TV");
}

int rilevaLeggero(const QProcessEnvironment &ambiente, bool tv)
{
    bool ok = false;
    const int valore = ambiente.value(QStringLiteral("ONDALIA_LEGGERO")).trimmed().toInt(&ok, 10);
    // An explicit number wins even on television: "0" there gives 0, while unset or "abc" gives
    // 63.
    if (ok)
        return valore;
    return tv ? leggeroTv : 0;
}

DimensioniFinestra dimensioniFinestra(QSizeF schermo, const QProcessEnvironment &ambiente)
{
    if (rilevaTv(ambiente))
        return {{960, 540}, {640, 360}};
    const QSizeF minima(360, 600);
    if (acceso(ambiente, "ONDALIA_TELEFONO"))
        return {{400, 820}, minima};
    // A 1280 by 720 screen gives 1152 by 618.24; a 1920 by 1080 one reaches both caps, 1280 by
    // 820.
    return {{std::min(1280.0, schermo.width() * 0.9), std::min(820.0, (schermo.height() - 48) * 0.92)}, minima};
}

} // namespace sistema

Piattaforma::Piattaforma(const QProcessEnvironment &ambiente, QObject *parent)
    : QObject(parent)
    , _tv(sistema::rilevaTv(ambiente))
    , _leggero(sistema::rilevaLeggero(ambiente, _tv))
{
}

bool Piattaforma::condividi(const QString &testo)
{
    QClipboard *appunti = QGuiApplication::clipboard();
    if (!appunti)
        return false;
    appunti->setText(testo);
    // Read back because setText reports no failure.
    return appunti->text() == testo;
}
