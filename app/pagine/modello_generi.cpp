/*
 * Computes the families and the text once per library change, so reads are cheap; no library gives
 * an empty list and a count of 0.
 */
#include "pagine/modello_generi.h"

#include "pagine/griglie.h"
#include "pagine/voci_qml.h"
#include "radio/mix.h"

void ModelloGeneri::impostaLibreria(const LibreriaQml &libreria)
{
    if (libreria == _libreria)
        return;
    _libreria = libreria;
    const auto &l = _libreria.ref();
    _famiglie = l ? vociQml::mix(famiglieDi(IndiceRadio::di(*l))) : QVariantList();
    _testo = testoNonCollocati(l ? nonCollocati(*l) : 0);
    emit cambiato();
}
