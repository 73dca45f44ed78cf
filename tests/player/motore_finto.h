/*
 * Stands in for the engine with plain lists: commands that change the playlist edit `voci` and
 * `filtri` together, and each command leaves a line of text in `comandi` that a test can compare.
 * The coroutines finish without suspending, so the state is already changed when the call returns.
 * No command emits a signal; a test does that through `annunciaBrano`.
 */
#pragma once

// An engine that does at once what it is told and records it, for the
// player's logic where timing must be controlled. Events are sent by hand.
#include "player/motore.h"

#include <QCoro/QCoroTask>

class MotoreFinto : public Motore
{
    Q_OBJECT

public:
    QStringList voci;
    // Set by `apri`, `ferma` and `annunciaBrano` only; removing or moving items leaves it as it
    // was.
    int corrente = -1;
    bool inPausa = true;
    QStringList comandi; // what the player asked, in order
    // Headers of the last item given to `apri`; `aggiungi` and `ferma` leave them alone.
    QMap<QString, QString> intestazioni;
    QStringList filtri; // each item's "af", as `voci`
    // What `aRiposo` answers, set by the test.
    bool aRiposoRisposta = false;

    bool apriFallisce = false;

    QCoro::Task<> apri(QList<VoceMotore> elenco, int inizio, bool suona = true) override
    {
        // A refused opening throws before anything is touched: the old lists stay and `comandi`
        // gets no entry. The exception reaches the caller when it awaits the task.
        if (apriFallisce)
            throw ErroreMotore("apertura rifiutata");
        voci.clear();
        filtri.clear();
        for (const VoceMotore &v : elenco) {
            voci << v.indirizzo;
            filtri << v.filtri;
            intestazioni = v.intestazioni;
        }
        corrente = inizio;
        // Opening at 2 without playing is recorded as "apri 2 in pausa".
        comandi << QStringLiteral("apri %1").arg(inizio) + (suona ? QString() : QStringLiteral(" in pausa"));
        co_return;
    }
    QCoro::Task<> aggiungi(VoceMotore v) override
    {
        voci << v.indirizzo;
        filtri << v.filtri;
        comandi << QStringLiteral("aggiungi");
        co_return;
    }
    QCoro::Task<> rimuovi(int i) override
    {
        voci.removeAt(i);
        filtri.removeAt(i);
        comandi << QStringLiteral("rimuovi %1").arg(i);
        co_return;
    }
    QCoro::Task<> sposta(int da, int a) override
    {
        // libmpv's playlist-move: before the item that is at `a` now.
        const QString v = voci.takeAt(da);
        // Taking the item out shifts those after it down by one, hence `a - 1` when moving
        // forward: in A B C D, moving 0 to 3 gives B C A D, with A before D. Moving 3 to 1 needs
        // no correction and gives A D B C.
        voci.insert(a > da ? a - 1 : a, v);
        const QString f = filtri.takeAt(da);
        filtri.insert(a > da ? a - 1 : a, f);
        comandi << QStringLiteral("sposta %1 %2").arg(da).arg(a);
        co_return;
    }
    QCoro::Task<> ferma() override
    {
        voci.clear();
        filtri.clear();
        corrente = -1;
        comandi << QStringLiteral("ferma");
        co_return;
    }
    QCoro::Task<> fermaTenendoLista() override
    {
        // Unlike `ferma`, keeps the lists and `corrente`.
        comandi << QStringLiteral("ferma tenendo");
        co_return;
    }
    QCoro::Task<> ricaricaUscita() override
    {
        comandi << QStringLiteral("ricarica uscita");
        co_return;
    }
    QCoro::Task<> impostaEsclusivo(bool attivo) override
    {
        comandi << QStringLiteral("esclusivo %1").arg(attivo);
        co_return;
    }
    QCoro::Task<bool> aRiposo() override { co_return aRiposoRisposta; }
    void salta(int i, bool suona = true) override
    {
        // Only recorded: `corrente` changes when the test calls `annunciaBrano`.
        comandi << (suona ? QStringLiteral("salta %1") : QStringLiteral("salta in pausa %1")).arg(i);
    }
    void impostaFiltri(const QString &f) override { comandi << QStringLiteral("filtri ") + f; }
    void fermaAFineVoce(bool attivo) override { comandi << QStringLiteral("ferma a fine voce %1").arg(attivo); }
    void avanti() override { comandi << QStringLiteral("avanti"); }
    void indietro() override { comandi << QStringLiteral("indietro"); }
    void suona() override { comandi << QStringLiteral("suona"); }
    void pausa() override { comandi << QStringLiteral("pausa"); }
    void cerca(double s) override { comandi << QStringLiteral("cerca %1").arg(s); }
    void impostaVolume(double p) override { comandi << QStringLiteral("volume %1").arg(p); }
    QStringList playlist() const override { return voci; }

    // The engine reports a new current item.
    void annunciaBrano(int i)
    {
        corrente = i;
        emit playlistCambiata(voci, i);
    }
};
