#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct OpzioniPresenza
{
    std::chrono::milliseconds attesa{25000};    // longest hold of a waiting heartbeat
    std::chrono::milliseconds finestra{60000};  // online for this long after being seen
    int massimoInAttesa = 8;                    // held heartbeats at once, all accounts together
};

// The devices of each account, in memory: who is online, what each plays,
// which one is the account's output and the commands queued for each. A
// device is keyed by (account, id): the same id under two accounts is two
// devices that never meet.
class Presenza
{
public:
    struct Annuncio
    {
        std::string id, nome, piattaforma;
        std::optional<QJsonObject> stato; // none keeps the stored one
        bool aspetta = false;
    };
    struct Risposta
    {
        QJsonArray comandi;
        std::optional<std::string> uscita;
        std::optional<QJsonObject> statoUscita; // only for a device that is not the output
        bool occupato = false; // it asked to wait and every hold is taken: it should retry later
    };

    explicit Presenza(OpzioniPresenza opzioni);

    // `sessione` tells which device an output choice comes from. With
    // `aspetta` it may block until there is news for the device.
    Risposta battito(const std::string &account, const std::string &sessione, const Annuncio &annuncio);
    // False when the device is not online in this account.
    bool comanda(const std::string &account, const std::string &id, const QJsonObject &comando);
    bool scegliUscita(const std::string &account, const std::string &sessione, const std::string &id);
    void congeda(const std::string &account, const std::string &id);
    QJsonArray elenco(const std::string &account);
    // Answers every held heartbeat and holds no more.
    void chiudi();

private:
    using Orologio = std::chrono::steady_clock;

    struct Dispositivo
    {
        std::string id, nome, piattaforma;
        std::optional<QJsonObject> stato;
        Orologio::time_point statoRicevuto;
        std::uint64_t ordineStato = 0; // when it last reported a state, across devices
        std::string sessione;          // of its latest heartbeat
        Orologio::time_point visto;
        bool congedato = false;
        int inAttesa = 0;
        std::uint64_t turno = 0; // of its newest waiting heartbeat
        std::deque<QJsonObject> comandi;
        // What its last answer told it; 0 before any answer, so a device
        // that (re)appears is told at once.
        std::uint64_t uscitaVista = 0, statoUscitaVisto = 0;
    };
    struct Account
    {
        std::vector<std::unique_ptr<Dispositivo>> dispositivi; // in order of first announcement
        std::optional<std::string> uscita;
        std::uint64_t versioneUscita = 1, versioneStatoUscita = 1;
    };

    static Dispositivo *trova(Account &a, const std::string &id);
    bool inLinea(const Dispositivo &d, Orologio::time_point adesso) const;
    static bool novita(const Account &a, const Dispositivo &d);
    Risposta rispondi(Account &a, Dispositivo &d, bool svuota);
    static void accoda(Dispositivo &d, QJsonObject comando);
    Dispositivo *chiamante(Account &a, const std::string &sessione);

    const OpzioniPresenza _opzioni;
    std::mutex _mutex;
    std::condition_variable _cambiato;
    std::map<std::string, Account> _account;
    std::uint64_t _ordine = 0;
    int _inAttesa = 0;
    bool _chiuso = false;
};
