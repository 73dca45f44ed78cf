#include "presenza.h"

#include "presa_richiesta.h"

#include <QJsonValue>

#include <algorithm>
#include <memory>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t massimoComandi = 100;
// How often silent devices and closed connections are looked for.
constexpr std::chrono::milliseconds passoCustode{200};

QJsonObject conIstante(QJsonObject stato, std::chrono::steady_clock::duration trascorso)
{
    if (stato.value(u"at").isDouble())
        stato.insert(u"at"_s, qint64(std::llround(stato.value(u"at").toDouble()))
                                  + std::chrono::duration_cast<std::chrono::milliseconds>(trascorso).count());
    return stato;
}

// A playing state as it stands now: the output reports only changes, so its
// last report can be minutes old when another device takes over.
QJsonObject statoAdesso(QJsonObject stato, std::chrono::steady_clock::duration trascorso)
{
    const QJsonValue posizione = stato.value(u"position");
    if (stato.value(u"isPlaying") != QJsonValue(true) || !posizione.isDouble())
        return stato;
    const double secondi = std::chrono::duration<double>(trascorso).count();
    double p = std::round((posizione.toDouble() + secondi) * 100) / 100;
    const QJsonValue durata = stato.value(u"duration");
    if (durata.isDouble() && durata.toDouble() > 0)
        p = std::min(p, durata.toDouble());
    stato.insert(u"position"_s, p);
    return conIstante(std::move(stato), trascorso);
}

// What a device that went silent was playing when it did: nothing plays
// there any more, so nobody may go on counting its position.
QJsonObject statoFermo(QJsonObject stato, std::chrono::steady_clock::duration trascorso)
{
    const bool avanza = stato.value(u"isPlaying") == QJsonValue(true) && stato.value(u"position").isDouble();
    stato = avanza ? statoAdesso(std::move(stato), trascorso) : conIstante(std::move(stato), trascorso);
    stato.insert(u"isPlaying"_s, false);
    return stato;
}

} // namespace

Presenza::Presenza(OpzioniPresenza opzioni)
    : _opzioni(opzioni)
    , _custode([this] { sorveglia(); })
{
}

Presenza::~Presenza()
{
    chiudi();
    _custode.join();
}

// The caller holds _mutex. Devices are held by pointer and nothing here erases one, so the result
// stays valid while the list grows and while battito waits with the mutex released.
Presenza::Dispositivo *Presenza::trova(Account &a, const std::string &id)
{
    for (const auto &d : a.dispositivi)
        if (d->id == id)
            return d.get();
    return nullptr;
}

bool Presenza::inLinea(const Dispositivo &d, Orologio::time_point adesso) const
{
    return !d.congedato && !d.perso && (d.attesa || adesso - d.visto <= _opzioni.grazia);
}

bool Presenza::novita(const Account &a, const Dispositivo &d)
{
    // The output is excluded from state news: its own report raises that version and would
    // otherwise keep the same heartbeat from being held.
    return !d.comandi.empty() || d.uscitaVista != a.versioneUscita
           || (a.uscita != d.id && d.statoUscitaVisto != a.versioneStatoUscita);
}

void Presenza::accoda(Dispositivo &d, QJsonObject comando, Orologio::time_point adesso)
{
    d.comandi.push_back({std::move(comando), adesso});
    while (d.comandi.size() > massimoComandi)
        d.comandi.pop_front();
}

Presenza::Risposta Presenza::rispondi(Account &a, Dispositivo &d, bool svuota)
{
    Risposta r;
    r.uscita = a.uscita;
    if (a.uscita) {
        const Dispositivo *u = trova(a, *a.uscita);
        r.uscitaInLinea = u && inLinea(*u, Orologio::now());
        // A state it was handed already is no news: sent again it would undo
        // what the device showed since (its own guess after a command).
        if (svuota && u && u != &d && u->stato && d.statoUscitaVisto != a.versioneStatoUscita)
            r.statoUscita = u->stato;
    }
    if (svuota) {
        for (Comando &c : d.comandi)
            r.comandi.append(std::move(c.corpo));
        d.comandi.clear();
        d.uscitaVista = a.versioneUscita;
        d.statoUscitaVisto = a.versioneStatoUscita;
    }
    return r;
}

Presenza::RifDispositivo Presenza::annunciato(Account &a, const std::string &id)
{
    for (const auto &d : a.dispositivi)
        if (d->id == id)
            return d;
    if (!a.dispositivi.empty() && a.dispositivi.size() >= size_t(std::max(1, _opzioni.dispositivi))) {
        // Room for the newcomer: the device that has been away longest,
        // a goodbye before a silence, the output and a holding device last.
        const auto chiave = [&a](const RifDispositivo &d) {
            return std::tuple(d->attesa != nullptr, a.uscita == d->id, d->inLinea, !d->congedato, d->visto);
        };
        dimentica(a, **std::min_element(a.dispositivi.begin(), a.dispositivi.end(),
                                        [&](const auto &x, const auto &y) { return chiave(x) < chiave(y); }));
    }
    a.dispositivi.push_back(std::make_shared<Dispositivo>());
    a.dispositivi.back()->id = id;
    return a.dispositivi.back();
}

// The device no longer holds through `t`; its answer is left to risolvi().
void Presenza::togliAttesa(Account &, Attesa &t)
{
    t.finita = true;
    if (t.dispositivo->attesa != &t)
        return;
    t.dispositivo->attesa = nullptr;
    if (!t.chiusa) // it held until now: its grace counts from here
        t.dispositivo->visto = Orologio::now();
}

void Presenza::trattieni(Account &a, const RifDispositivo &d, int presa, Consegna consegna)
{
    if (d->attesa) { // a restarted client's hold outlives it: the newer one listens
        d->attesa->superata = true;
        togliAttesa(a, *d->attesa);
    }
    auto t = std::make_unique<Attesa>();
    t->dispositivo = d;
    t->presa = presa;
    t->scadenza = Orologio::now() + _opzioni.attesa;
    t->consegna = std::move(consegna);
    d->attesa = t.get();
    a.attese.push_back(std::move(t));
    const auto attive = std::count_if(a.attese.begin(), a.attese.end(), [](const auto &x) { return !x->finita; });
    if (attive > std::max(1, _opzioni.inAttesa)) {
        // Only the account's own devices compete for its holds.
        Attesa &vecchia = **std::find_if(a.attese.begin(), a.attese.end(), [](const auto &x) { return !x->finita; });
        vecchia.sciolta = true;
        togliAttesa(a, vecchia);
    }
}

void Presenza::risolvi(Account &a, Orologio::time_point adesso)
{
    for (auto it = a.attese.begin(); it != a.attese.end();) {
        Attesa &t = **it;
        Dispositivo &d = *t.dispositivo;
        if (!t.finita && !_chiuso && !d.congedato && !novita(a, d) && adesso < t.scadenza) {
            ++it;
            continue;
        }
        if (!t.finita)
            togliAttesa(a, t);
        // A hold that gave way or lost its connection answers nobody who
        // listens: the commands stay for whoever asks next.
        const bool ascoltato = !t.superata && !t.chiusa && !d.congedato && !t.sciolta;
        std::optional<Risposta> r;
        if (!t.chiusa) {
            r = rispondi(a, d, ascoltato);
            r->occupato = t.sciolta;
        }
        _risposte.emplace_back(std::move(t.consegna), std::move(r));
        it = a.attese.erase(it);
    }
}

void Presenza::consegna(std::unique_lock<std::mutex> &blocco)
{
    if (_risposte.empty())
        return;
    auto risposte = std::move(_risposte);
    _risposte.clear();
    blocco.unlock();
    for (auto &[consegna, risposta] : risposte)
        if (consegna)
            consegna(std::move(risposta));
    blocco.lock();
}

std::optional<Presenza::Risposta> Presenza::battito(const std::string &account, const std::string &sessione,
                                                    const Annuncio &annuncio, Consegna consegna)
{
    std::unique_lock blocco(_mutex);
    Account &a = _account[account];
    const auto adesso = Orologio::now();
    aggiorna(a, adesso);
    const RifDispositivo rif = annunciato(a, annuncio.id);
    Dispositivo &d = *rif;
    d.congedato = d.perso = false;
    d.nome = annuncio.nome;
    d.piattaforma = annuncio.piattaforma;
    d.sessione = sessione;
    d.visto = adesso;
    if (!d.inLinea) {
        d.inLinea = true;
        if (a.uscita == d.id) // the others hear that it is back
            ++a.versioneStatoUscita;
    }
    if (annuncio.stato) {
        d.stato = annuncio.stato;
        d.statoRicevuto = adesso;
        d.ordineStato = ++_ordine;
        if (a.uscita == d.id) {
            ++a.versioneStatoUscita;
        } else if (a.uscita) {
            // A device that plays on its own while another is the output has
            // not heard of it (a client restarted before it was missed).
            d.uscitaVista = d.statoUscitaVisto = 0;
        }
    }

    std::optional<Risposta> r;
    if (annuncio.aspetta && !_chiuso && !novita(a, d) && consegna)
        trattieni(a, rif, annuncio.presa, std::move(consegna));
    else
        r = rispondi(a, d, true);
    risolvi(a, adesso);
    this->consegna(blocco);
    return r;
}

bool Presenza::comanda(const std::string &account, const std::string &id, const QJsonObject &comando)
{
    Giro giro(*this);
    Account &a = _account[account];
    giro.account = &a;
    const auto adesso = Orologio::now();
    aggiorna(a, adesso);
    Dispositivo *d = trova(a, id);
    if (!d || !inLinea(*d, adesso))
        return false;
    accoda(*d, comando, adesso);
    return true;
}

// One session can have several devices; the highest ordineStato picks the one that reported a
// state last. The result is null when none of them has reported.
Presenza::Dispositivo *Presenza::chiamante(Account &a, const std::string &sessione)
{
    Dispositivo *migliore = nullptr;
    for (const auto &d : a.dispositivi)
        if (d->sessione == sessione && d->stato && (!migliore || d->ordineStato > migliore->ordineStato))
            migliore = d.get();
    return migliore;
}

bool Presenza::scegliUscita(const std::string &account, const std::string &sessione, const std::string &id)
{
    Giro giro(*this);
    Account &a = _account[account];
    giro.account = &a;
    const auto adesso = Orologio::now();
    aggiorna(a, adesso);
    Dispositivo *nuova = trova(a, id);
    if (!nuova || !inLinea(*nuova, adesso))
        return false;
    if (a.uscita == id)
        return true;
    // Playback moves from the old output, or from the device that chose
    // when there was none (it reported its state just before).
    Dispositivo *fonte = a.uscita ? trova(a, *a.uscita) : chiamante(a, sessione);
    // A take-over not yet collected is for an output that is no longer one.
    for (const auto &d : a.dispositivi)
        std::erase_if(d->comandi, [](const Comando &c) { return c.corpo.value(u"action") == u"take_over"_s; });
    if (fonte && fonte != nuova && fonte->stato) {
        const QJsonValue coda = fonte->stato->value(u"queue");
        if (coda.isArray() && !coda.toArray().isEmpty()) {
            const QJsonObject stato = statoAdesso(*fonte->stato, adesso - fonte->statoRicevuto);
            accoda(*nuova, {{u"action"_s, u"take_over"_s}, {u"value"_s, stato}}, adesso);
            // Until the new output reports, the others see what it is taking
            // over, without the old output's clock: the new one's reports
            // come by its own and must not look older.
            nuova->stato = stato;
            nuova->stato->remove(u"at"_s);
            nuova->statoRicevuto = adesso;
        }
    }
    a.uscita = id;
    ++a.versioneUscita;
    ++a.versioneStatoUscita;
    return true;
}

void Presenza::congeda(const std::string &account, const std::string &id)
{
    Giro giro(*this);
    const auto it = _account.find(account);
    Dispositivo *d = it == _account.end() ? nullptr : trova(it->second, id);
    if (!d)
        return;
    giro.account = &it->second;
    d->congedato = true;
    if (it->second.uscita == id) {
        it->second.uscita.reset();
        ++it->second.versioneUscita;
    }
    aggiorna(it->second, Orologio::now());
}

QJsonArray Presenza::elenco(const std::string &account)
{
    Giro giro(*this);
    QJsonArray r;
    const auto it = _account.find(account);
    if (it == _account.end())
        return r;
    giro.account = &it->second;
    const auto adesso = Orologio::now();
    aggiorna(it->second, adesso);
    for (const auto &d : it->second.dispositivi) {
        QJsonObject o{{u"id"_s, QString::fromStdString(d->id)},
                      {u"name"_s, QString::fromStdString(d->nome)},
                      {u"platform"_s, QString::fromStdString(d->piattaforma)},
                      {u"online"_s, inLinea(*d, adesso)},
                      {u"isOutput"_s, it->second.uscita == d->id}};
        if (d->stato)
            o.insert(u"state"_s, *d->stato);
        r.append(o);
    }
    return r;
}

std::size_t Presenza::quanti()
{
    std::lock_guard blocco(_mutex);
    std::size_t n = 0;
    for (const auto &[nome, a] : _account)
        n += a.dispositivi.size();
    return n;
}

void Presenza::vaFuoriLinea(Account &a, Dispositivo &d)
{
    d.inLinea = false;
    // Whatever was queued is stale by the time it comes back.
    d.comandi.clear();
    d.uscitaVista = d.statoUscitaVisto = 0;
    if (d.stato) {
        const auto muto = std::max(d.visto, d.statoRicevuto);
        d.stato = statoFermo(*d.stato, muto - d.statoRicevuto);
        d.statoRicevuto = muto;
    }
    if (a.uscita == d.id) {
        ++a.versioneStatoUscita;
    }
}

void Presenza::dimentica(Account &a, const Dispositivo &d)
{
    if (a.uscita == d.id) {
        a.uscita.reset();
        ++a.versioneUscita;
        ++a.versioneStatoUscita;
    }
    if (d.attesa) {
        d.attesa->sciolta = true;
        togliAttesa(a, *d.attesa);
    }
    std::erase_if(a.dispositivi, [&d](const RifDispositivo &p) { return p.get() == &d; });
}

void Presenza::aggiorna(Account &a, Orologio::time_point adesso)
{
    for (size_t i = 0; i < a.dispositivi.size();) {
        Dispositivo &d = *a.dispositivi[i];
        if (!d.attesa && !d.comandi.empty() && adesso - d.comandi.front().quando > _opzioni.consegna)
            d.perso = true;
        if (d.inLinea && !inLinea(d, adesso))
            vaFuoriLinea(a, d);
        if (!d.inLinea && !d.attesa && adesso - d.visto > _opzioni.oblio)
            dimentica(a, d);
        else
            ++i;
    }
}

void Presenza::sorveglia()
{
    std::unique_lock blocco(_mutex);
    while (!_chiuso) {
        const auto adesso = Orologio::now();
        auto prossimo = adesso + passoCustode;
        for (auto &[nome, a] : _account) {
            for (const auto &t : a.attese) {
                if (t->finita || t->presa < 0 || !presaChiusa(t->presa))
                    continue;
                // Its process died or its network went: nobody is listening.
                t->chiusa = true;
                t->dispositivo->perso = true;
                t->dispositivo->visto = adesso;
                togliAttesa(a, *t);
            }
            aggiorna(a, adesso);
            risolvi(a, adesso);
            for (const auto &t : a.attese)
                prossimo = std::min(prossimo, t->scadenza);
        }
        consegna(blocco);
        _sveglia.wait_until(blocco, prossimo, [this] { return _chiuso; });
    }
}

void Presenza::chiudi()
{
    std::unique_lock blocco(_mutex);
    _chiuso = true;
    for (auto &[nome, a] : _account)
        risolvi(a, Orologio::now());
    consegna(blocco);
    _sveglia.notify_all();
}

Presenza::Giro::Giro(Presenza &p)
    : p(p)
    , blocco(p._mutex)
{
}

Presenza::Giro::~Giro()
{
    if (account)
        p.risolvi(*account, Orologio::now());
    p.consegna(blocco);
}
