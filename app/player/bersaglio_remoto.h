#pragma once

#include "player/bersaglio.h"
#include "player/lettore_per_uscita_remota.h"
#include "player/uscita_remota.h"

#include <QJsonObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

// While another device plays the account's audio, the player shows that
// device's queue and position and sends every command there, guessing the
// result at once until the device's next report replaces the guess.
class Specchio : public BersaglioLettore
{
public:
    struct Tempi
    {
        std::chrono::milliseconds orologio{500}; // recomputes the estimated position
        std::chrono::milliseconds volume{150};   // volume commands wait for the slider to rest
    };

    Specchio(LettorePerSpecchio &lettore, QObject *contesto, Tempi tempi);

    UscitaRemota *uscita() const { return _uscita; }
    const QList<int> &indiciRemoti() const { return _indiciRemoti; }

    void diventa(UscitaRemota *uscita);
    void smetti(bool arriva);
    enum class Esito
    {
        vecchio,   // not newer than the last one: held heartbeats bring back old reports
        anteriore, // made before the output heard the latest command: the guess stands
        mostrato,
    };
    Esito mostra(const QJsonObject &stato, const std::function<BranoRef(const QString &)> &trova);
    // The output stopped answering: it is shown stopped where it was.
    void silenzio();

    void riproduci(const QList<BranoRef> &brani, int da, bool casuale) override;
    void salta(int indice) override;
    void avanti() override;
    void indietro() override;
    void vaiA(double frazione) override;
    void playPausa() override;
    void pausa() override;
    void riprendi() override;
    void impostaVolume(double volume) override;
    QCoro::Task<> inserisci(QList<BranoRef> brani, Coda::Dove dove) override;
    QCoro::Task<> togli(int indice) override;
    QCoro::Task<> sposta(int da, int a, std::optional<bool> mio) override;
    QCoro::Task<> mescolaProssimi() override;

private:
    struct Salvataggio
    {
        QList<BranoRef> coda;
        int indice = -1;
        double secondi = 0;
    };

    void ottimista(std::optional<int> nuovoIndice, std::optional<double> pos, std::optional<bool> suonaOra);
    void stimaTempo();
    void rifiuta(const QString &finale);
    void invia(const QString &azione, const QJsonValue &valore = QJsonValue(QJsonValue::Null));

    LettorePerSpecchio &_l;
    Tempi _tempi;
    UscitaRemota *_uscita = nullptr;
    QTimer _orologio;
    QTimer _timerVolume;
    double _posRemota = 0;
    std::int64_t _istanteRemoto = 0;
    std::optional<Salvataggio> _salvataggio;
    QList<int> _indiciRemoti;
    // The "at" of the last report shown, by the output's own clock.
    std::optional<std::int64_t> _ultimoAt;
    std::optional<std::int64_t> _scarto; // the output's clock minus ours, at least
    std::optional<std::int64_t> _istanteComando; // by our clock
    QString _dispositivoAt;
};

// The first index of the window of at most `dimensione` entries that a queue
// of `n` entries shows around entry `i`: up to 50 entries before it.
int inizioFinestra(int i, int n, int dimensione = 300);
