/*
 * Hands two free functions to QML, turning the grid measure into a map that script can read by
 * key.
 */
#include "pagine/regole_qml.h"

#include "pagine/griglie.h"

using namespace Qt::StringLiterals;

QVariantMap RegolePagine::misuraGriglia(double disponibile, double misura, double spazio, bool alPiu)
{
    const MisuraGriglia m = ::misuraGriglia(disponibile, misura, spazio, alPiu);
    return {{u"colonne"_s, m.colonne}, {u"larghezza"_s, m.larghezza}, {u"passo"_s, m.passo}};
}

QColor RegolePagine::versoNero(const QColor &colore, double quota)
{
    // Without the leading :: this would call itself.
    return ::versoNero(colore, quota);
}
