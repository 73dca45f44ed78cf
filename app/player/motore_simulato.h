#pragma once

#include "player/motore.h"

#include <QTimer>

#include <chrono>

// The engine of a player that has none yet (no library loaded, no session):
// a clock that walks through the queue one second per tick and wraps after
// the last track, so a queue can be started and shown before the real
// engine exists.
class MotoreSimulato : public Motore
{
    Q_OBJECT

public:
    explicit MotoreSimulato(std::chrono::milliseconds tic, QObject *parent = nullptr);

    QCoro::Task<> apri(QList<VoceMotore> voci, int inizio, bool suona = true) override;
    QCoro::Task<> aggiungi(VoceMotore voce) override;
    QCoro::Task<> rimuovi(int indice) override;
    QCoro::Task<> sposta(int da, int a) override;
    QCoro::Task<> ferma() override;
    QCoro::Task<> fermaTenendoLista() override;
    QCoro::Task<> ricaricaUscita() override { co_return; }
    QCoro::Task<> impostaEsclusivo(bool) override { co_return; }
    QCoro::Task<bool> aRiposo() override { co_return false; }

    void salta(int indice, bool suona = true) override;
    void avanti() override;
    void indietro() override;
    void suona() override;
    void pausa() override;
    void cerca(double secondi) override;
    void impostaVolume(double) override {}
    void impostaFiltri(const QString &filtri) override { ultimiFiltri = filtri; }
    QString ultimiFiltri; // what the player asked for last, for tests
    void fermaAFineVoce(bool attivo) override { _fermaAFine = attivo; }

    QStringList playlist() const override;

private:
    void tic();
    void vaiA(int indice, bool suona);
    void impostaSuona(bool attivo);

    QTimer _orologio;
    QList<VoceMotore> _voci;
    int _corrente = -1;
    qint64 _ms = 0;
    bool _fermaAFine = false;
};
