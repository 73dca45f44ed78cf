#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct OpzioniPresenza
{
    std::chrono::milliseconds attesa{25000};   // longest hold of a waiting heartbeat
    std::chrono::milliseconds grazia{10000};   // online this long after being seen, with no hold
    std::chrono::milliseconds consegna{12000}; // a command not collected in this time: its device is gone
    std::chrono::milliseconds oblio{86400000}; // offline this long: forgotten
    int dispositivi = 100;                     // ids kept per account
    int inAttesa = 32;                         // held heartbeats per account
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
        int presa = -1; // the connection's socket, watched while held; -1 when unknown
    };
    struct Risposta
    {
        QJsonArray comandi;
        std::optional<std::string> uscita;
        std::optional<bool> uscitaInLinea;      // only when there is an output
        std::optional<QJsonObject> statoUscita; // only when the device has not been handed it yet
        // Its hold made room for a newer one of its account: it should come
        // back later, not at once, or the account's devices would take turns
        // without end.
        bool occupato = false;
    };

    // Hands over a held heartbeat's answer, from whichever thread found news
    // for it; none when nobody is listening any more.
    using Consegna = std::function<void(std::optional<Risposta>)>;

    explicit Presenza(OpzioniPresenza opzioni);
    ~Presenza();

    // `sessione` tells which device an output choice comes from. With
    // `aspetta` the heartbeat may be held: then nothing is returned and the
    // answer goes to `consegna` once there is news for the device. No
    // thread waits meanwhile.
    std::optional<Risposta> battito(const std::string &account, const std::string &sessione,
                                    const Annuncio &annuncio, Consegna consegna);
    // False when the device is not online in this account.
    bool comanda(const std::string &account, const std::string &id, const QJsonObject &comando);
    bool scegliUscita(const std::string &account, const std::string &sessione, const std::string &id);
    void congeda(const std::string &account, const std::string &id);
    QJsonArray elenco(const std::string &account);
    std::size_t quanti(); // devices remembered, all accounts together
    // Answers every held heartbeat and holds no more.
    void chiudi();

private:
    using Orologio = std::chrono::steady_clock;
    struct Attesa;

    struct Comando
    {
        QJsonObject corpo;
        Orologio::time_point quando;
    };
    struct Dispositivo
    {
        std::string id, nome, piattaforma;
        std::optional<QJsonObject> stato;
        Orologio::time_point statoRicevuto;
        std::uint64_t ordineStato = 0; // when it last reported a state, across devices
        std::string sessione;          // of its latest heartbeat
        Orologio::time_point visto;    // last sign of life
        bool congedato = false;
        bool perso = false;    // its held connection closed, or it left a command uncollected
        bool inLinea = false;  // as last judged, to notice when it goes
        Attesa *attesa = nullptr; // its newest held heartbeat
        std::deque<Comando> comandi;
        // What its answers told it; 0 before any, so a device that (re)appears
        // is told at once.
        std::uint64_t uscitaVista = 0, statoUscitaVisto = 0;
    };
    using RifDispositivo = std::shared_ptr<Dispositivo>; // a hold keeps its device even once forgotten
    // One held heartbeat.
    struct Attesa
    {
        RifDispositivo dispositivo;
        int presa = -1;
        Orologio::time_point scadenza;
        Consegna consegna;
        bool sciolta = false; // answered early to make room in its account
        bool superata = false; // a newer hold of its device took over
        bool chiusa = false;  // the connection was closed by the other end
        bool finita = false;  // its device holds no more through it: to be answered
    };
    struct Account
    {
        std::vector<RifDispositivo> dispositivi; // in order of first announcement
        std::list<std::unique_ptr<Attesa>> attese; // in the order they began
        std::optional<std::string> uscita;
        std::uint64_t versioneUscita = 1, versioneStatoUscita = 1;
    };

    // Holds the lock for a change; when done, answers the holds of the
    // account it names that the change gave news.
    struct Giro
    {
        explicit Giro(Presenza &p);
        ~Giro();
        Presenza &p;
        std::unique_lock<std::mutex> blocco;
        Account *account = nullptr;
    };

    static Dispositivo *trova(Account &a, const std::string &id);
    bool inLinea(const Dispositivo &d, Orologio::time_point adesso) const;
    static bool novita(const Account &a, const Dispositivo &d);
    Risposta rispondi(Account &a, Dispositivo &d, bool svuota);
    static void accoda(Dispositivo &d, QJsonObject comando, Orologio::time_point adesso);
    Dispositivo *chiamante(Account &a, const std::string &sessione);
    RifDispositivo annunciato(Account &a, const std::string &id);
    void trattieni(Account &a, const RifDispositivo &d, int presa, Consegna consegna);
    // Answers the holds of `a` that have news, gave way or timed out.
    void risolvi(Account &a, Orologio::time_point adesso);
    // Hands the answers found over, outside the lock.
    void consegna(std::unique_lock<std::mutex> &blocco);
    static void togliAttesa(Account &a, Attesa &t);
    void aggiorna(Account &a, Orologio::time_point adesso);
    void vaFuoriLinea(Account &a, Dispositivo &d);
    void dimentica(Account &a, const Dispositivo &d);
    void sorveglia();

    const OpzioniPresenza _opzioni;
    std::mutex _mutex;
    std::condition_variable _sveglia;
    std::vector<std::pair<Consegna, std::optional<Risposta>>> _risposte; // found, not yet handed over
    std::map<std::string, Account> _account;
    std::uint64_t _ordine = 0;
    bool _chiuso = false;
    std::thread _custode; // notices silent devices and closed connections
};
