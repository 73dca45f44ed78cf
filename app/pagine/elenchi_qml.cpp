/*
 * Connects the list, album and artist pages to the player and the library. Only riproduci acts on
 * the player; the others are static lookups that answer with an invalid or empty value when the
 * library or the item is absent, so QML need not check first.
 */
#include "pagine/elenchi_qml.h"

#include "radio/indice_radio.h"
#include "radio/mix.h"

#include "servizi_qml.h"
#include "viste/elenco_brani.h"

Elenchi *Elenchi::create(QQmlEngine *, QJSEngine *)
{
    return new Elenchi(*serviziQml::crea<Lettore>());
}

void Elenchi::riproduci(ElencoBrani *elenco, int da, bool casuale)
{
    // `da` must be a row of the list; with no rows even the default 0 fails the test.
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

AlbumQml Elenchi::albumMaggiore(const LibreriaQml &libreria)
{
    AlbumRef scelto;
    // The strict comparison keeps the first of equals: with 10, 12 and 12 tracks the second album
    // is chosen.
    if (libreria.ref())
        for (const AlbumRef &a : libreria.ref()->elencoAlbum)
            if (!scelto || a->brani.size() > scelto->brani.size())
                scelto = a;
    return AlbumQml(scelto);
}

ArtistaQml Elenchi::primoArtista(const LibreriaQml &libreria)
{
    const Libreria *l = libreria.ref().get();
    if (!l)
        return {};
    // The top artists come first; the full list serves only when there are none.
    const QList<Artista> &elenco = l->artistiTop.isEmpty() ? l->artisti : l->artistiTop;
    return elenco.isEmpty() ? ArtistaQml() : ArtistaQml(elenco.first());
}

QString Elenchi::primaFamiglia(const LibreriaQml &libreria)
{
    if (!libreria.ref())
        return {};
    const QList<FamigliaConBrani> famiglie = famiglieDi(IndiceRadio::di(*libreria.ref()));
    return famiglie.isEmpty() ? QString() : famiglie.first().chiave;
}
