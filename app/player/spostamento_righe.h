#pragma once

#include <QAbstractListModel>
#include <QList>

#include <optional>
#include <utility>

// When `nuove` is `vecchie` with one element taken out and put back
// elsewhere, elements compared by `chiave`: where it was and where it is
// (the indices of a list model's single-row move); none otherwise.
template<typename T, typename Chiave>
std::optional<std::pair<qsizetype, qsizetype>> spostamentoUnico(const QList<T> &vecchie, const QList<T> &nuove,
                                                                 Chiave chiave)
{
    if (nuove.size() != vecchie.size())
        return std::nullopt;
    qsizetype inizio = 0;
    while (inizio < nuove.size() && chiave(vecchie[inizio]) == chiave(nuove[inizio]))
        ++inizio;
    qsizetype fine = nuove.size();
    while (fine > inizio && chiave(vecchie[fine - 1]) == chiave(nuove[fine - 1]))
        --fine;
    if (fine - inizio < 2)
        return std::nullopt;
    if (chiave(vecchie[inizio]) == chiave(nuove[fine - 1])) { // moved down: the others went up by one
        for (qsizetype i = inizio; i < fine - 1; ++i)
            if (chiave(nuove[i]) != chiave(vecchie[i + 1]))
                return std::nullopt;
        return std::pair{inizio, fine - 1};
    }
    if (chiave(vecchie[fine - 1]) == chiave(nuove[inizio])) { // moved up
        for (qsizetype i = inizio + 1; i < fine; ++i)
            if (chiave(nuove[i]) != chiave(vecchie[i - 1]))
                return std::nullopt;
        return std::pair{fine - 1, inizio};
    }
    return std::nullopt;
}

// After a change of rows, what changed inside the rows that stayed: each
// differing row takes its new value and is told as changed.
template<typename T>
void allineaRighe(QAbstractListModel &modello, QList<T> &righe, const QList<T> &nuove)
{
    for (qsizetype i = 0; i < nuove.size(); ++i)
        if (!(righe[i] == nuove[i])) {
            righe[i] = nuove[i];
            const QModelIndex indice = modello.index(int(i));
            emit modello.dataChanged(indice, indice);
        }
}
