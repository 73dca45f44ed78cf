/*
 * Keeps the section flag and signals when its value really changes.
 */
#include "prova/ganci_guscio.h"

void GanciGuscio::impostaSezioneAttiva(bool attiva)
{
    if (attiva == _sezioneAttiva)
        return;
    _sezioneAttiva = attiva;
    emit sezioneAttivaCambiata();
}
