#pragma once

#include <QObject>
#include <QPointer>

// Points `campo` at `fonte` and has `ricevente` hear the new source's
// `segnale` (and no longer the old one's); false when nothing changed.
template<typename Fonte, typename Segnale, typename Ricevente, typename Azione>
bool segui(QPointer<Fonte> &campo, Fonte *fonte, Segnale segnale, Ricevente *ricevente, Azione azione)
{
    if (fonte == campo)
        return false;
    if (campo)
        QObject::disconnect(campo, nullptr, ricevente, nullptr);
    campo = fonte;
    if (fonte)
        QObject::connect(fonte, segnale, ricevente, azione);
    return true;
}
