#include "pagine/elenchi_qml.h"

#include "servizi_qml.h"
#include "viste/elenco_brani.h"

Elenchi *Elenchi::create(QQmlEngine *, QJSEngine *)
{
    return new Elenchi(*serviziQml::crea<Lettore>());
}

void Elenchi::riproduci(ElencoBrani *elenco, int da, bool casuale)
{
    if (elenco && da >= 0 && da < elenco->count())
        _lettore.riproduci(elenco->brani(), da, casuale);
}

AlbumQml Elenchi::albumDi(const BranoQml &brano)
{
    return AlbumQml(brano.ref() ? brano.ref()->albumSeAssemblato() : nullptr);
}

ArtistaQml Elenchi::artistaDi(const LibreriaQml &libreria, const QString &chiave)
{
    if (libreria.ref())
        for (const Artista &a : libreria.ref()->artisti)
            if (a.chiave == chiave)
                return ArtistaQml(a);
    return {};
}
