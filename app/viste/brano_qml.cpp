/*
 * Resolves a track's cover for BranoQml and ElencoBrani; an empty cover counts as none.
 */
#include "viste/brano_qml.h"

#include "sample/album.h"

QString BranoQml::copertinaDi(const Brano &brano)
{
    if (brano.copertina && !brano.copertina->isEmpty())
        return *brano.copertina;
    const auto album = brano.albumSeAssemblato();
    return album ? album->copertina : QString();
}
