#pragma once

#include <QObject>
#include <QPointer>

// Points `campo` at `nuova` and follows its `segnale` with `reazione` of
// `chi`, leaving the one followed before. False when nothing changes.
template<typename T, typename Segnale, typename Chi, typename Reazione>
bool seguiSorgente(QPointer<T> &campo, T *nuova, Segnale segnale, Chi *chi, Reazione reazione)
{
    if (nuova == campo)
        return false;
    if (campo)
        QObject::disconnect(campo, nullptr, chi, nullptr);
    campo = nuova;
    if (nuova)
        QObject::connect(nuova, segnale, chi, reazione);
    return true;
}
