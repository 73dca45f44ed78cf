/*
 * Turns QML values into the lists the mosaic code takes and passes card actions to the player and
 * radio; null objects or empty albums do nothing.
 */
#include "pagine/schede.h"

#include "pagine/mosaico.h"
#include "player/lettore.h"
#include "radio/radio.h"

QStringList Schede::figureMosaico(const QVariant &brani)
{
    return ::figureMosaico(braniDaQml(brani));
}

void Schede::riproduciAlbum(Lettore *lettore, const AlbumQml &album, bool casuale)
{
    if (lettore && album.ref() && !album.ref()->brani.isEmpty())
        lettore->riproduci(album.ref()->brani, 0, casuale);
}

void Schede::avviaMix(Radio *radio, const QString &chiave)
{
    if (radio)
        radio->avviaMix(chiave);
}
