/*
 * Passes commands and playback state between the devices of an account by long polling, with all
 * state under one mutex. A heartbeat in battito records what the device reports, then may wait on
 * the single condition variable until novita finds something to tell it, and rispondi builds the
 * answer. comanda, scegliUscita and congeda change a queue, a flag or a version number and then
 * wake the waiters, which each recheck their own device. News about the output is found by
 * comparing versions: the account holds the current number, the device the last one it was told.
 */
#include "presenza.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t massimoComandi = 100;

// A playing state as it stands now: the output reports only changes, so its
// last report can be minutes old when another device takes over.
QJsonObject statoAdesso(QJsonObject stato, std::chrono::steady_clock::duration trascorso)
{
    const QJsonValue posizione = stato.value(u"position");
    // A paused state, or one without a numeric position, does not age and is returned as it was
    // reported.
    if (stato.value(u"isPlaying") != QJsonValue(true) || !posizione.isDouble())
        return stato;
    const double secondi = std::chrono::duration<double>(trascorso).count();
    // With position 61.234 and 5.5 s gone by, 66.734 is rounded to 66.73; a duration of 65 caps it
    // at 65.
    double p = std::round((posizione.toDouble() + secondi) * 100) / 100;
    const QJsonValue durata = stato.value(u"duration");
    if (durata.isDouble() && durata.toDouble() > 0)
        p = std::min(p, durata.toDouble());
    stato.insert(u"position"_s, p);
    // Moves on by the same elapsed time, in milliseconds, so position and at still describe one
    // moment.
    if (stato.value(u"at").isDouble())
        stato.insert(u"at"_s, qint64(std::llround(stato.value(u"at").toDouble()))
                                  + std::chrono::duration_cast<std::chrono::milliseconds>(trascorso).count());
    return stato;
}

} // namespace

Presenza::Presenza(OpzioniPresenza opzioni)
    : _opzioni(opzioni)
{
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
    // A held heartbeat counts as presence however long it lasts, since visto is refreshed only at
    // its start and end.
    return !d.congedato && (d.inAttesa > 0 || adesso - d.visto <= _opzioni.finestra);
}

bool Presenza::novita(const Account &a, const Dispositivo &d)
{
    // The output is excluded from state news: its own report raises that version and would
    // otherwise keep the same heartbeat from being held.
    return !d.comandi.empty() || d.uscitaVista != a.versioneUscita
           || (a.uscita != d.id && d.statoUscitaVisto != a.versioneStatoUscita);
}

void Presenza::accoda(Dispositivo &d, QJsonObject comando)
{
    d.comandi.push_back(std::move(comando));
    while (d.comandi.size() > massimoComandi)
        d.comandi.pop_front();
}

Presenza::Risposta Presenza::rispondi(Account &a, Dispositivo &d, bool svuota)
{
    Risposta r;
    // Without svuota the queue and the seen versions stay untouched, so the same news is still
    // pending for the device's next answer.
    if (svuota) {
        for (QJsonObject &c : d.comandi)
            r.comandi.append(std::move(c));
        d.comandi.clear();
        d.uscitaVista = a.versioneUscita;
        d.statoUscitaVisto = a.versioneStatoUscita;
    }
    r.uscita = a.uscita;
    if (a.uscita && *a.uscita != d.id)
        if (const Dispositivo *u = trova(a, *a.uscita); u && u->stato)
            r.statoUscita = u->stato;
    return r;
}

Presenza::Risposta Presenza::battito(const std::string &account, const std::string &sessione,
                                     const Annuncio &annuncio)
{
    std::unique_lock blocco(_mutex);
    Account &a = _account[account];
    Dispositivo *d = trova(a, annuncio.id);
    if (!d) {
        a.dispositivi.push_back(std::make_unique<Dispositivo>());
        d = a.dispositivi.back().get();
        d->id = annuncio.id;
    }
    if (d->congedato) {
        d->congedato = false;
        d->uscitaVista = d->statoUscitaVisto = 0;
    }
    d->nome = annuncio.nome;
    d->piattaforma = annuncio.piattaforma;
    d->sessione = sessione;
    d->visto = Orologio::now();
    if (annuncio.stato) {
        d->stato = annuncio.stato;
        d->statoRicevuto = d->visto;
        d->ordineStato = ++_ordine;
        if (a.uscita == d->id) {
            ++a.versioneStatoUscita;
            _cambiato.notify_all();
        }
    }

    // Heartbeats with news skip this limit: with 8 held, a ninth is refused only when there is
    // nothing to tell it.
    if (annuncio.aspetta && !_chiuso && !novita(a, *d) && _inAttesa >= _opzioni.massimoInAttesa) {
        // Answered at once it would ask again at once: a refusal makes it back off.
        Risposta r;
        r.occupato = true;
        return r;
    }
    if (annuncio.aspetta && !_chiuso && !novita(a, *d)) {
        // Only the newest waiting heartbeat of a device holds: raising turno ends the wait of an
        // older one once it is woken below.
        const std::uint64_t turno = ++d->turno;
        ++d->inAttesa;
        ++_inAttesa;
        _cambiato.notify_all(); // an older hold of this device gives way
        // The mutex is released while waiting and held again whenever the condition is tested. A
        // timeout is not an error: the method goes on and answers with what there is, possibly no
        // commands.
        _cambiato.wait_for(blocco, _opzioni.attesa, [&] {
            return _chiuso || d->turno != turno || d->congedato || novita(a, *d);
        });
        --d->inAttesa;
        --_inAttesa;
        d->visto = Orologio::now();
        // A hold that gave way answers nobody who is listening: the commands
        // stay for the newer one.
        if (d->turno != turno || d->congedato)
            return rispondi(a, *d, false);
    }
    return rispondi(a, *d, true);
}

bool Presenza::comanda(const std::string &account, const std::string &id, const QJsonObject &comando)
{
    std::lock_guard blocco(_mutex);
    Account &a = _account[account];
    Dispositivo *d = trova(a, id);
    if (!d || !inLinea(*d, Orologio::now()))
        return false;
    accoda(*d, comando);
    _cambiato.notify_all();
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
    std::lock_guard blocco(_mutex);
    Account &a = _account[account];
    Dispositivo *nuova = trova(a, id);
    const auto adesso = Orologio::now();
    if (!nuova || !inLinea(*nuova, adesso))
        return false;
    // Choosing the current output again succeeds without raising a version or queueing another
    // take_over.
    if (a.uscita == id)
        return true;
    // Playback moves from the old output, or from the device that chose
    // when there was none (it reported its state just before).
    Dispositivo *fonte = a.uscita ? trova(a, *a.uscita) : chiamante(a, sessione);
    // A take-over not yet collected is for an output that is no longer one.
    for (const auto &d : a.dispositivi)
        std::erase_if(d->comandi, [](const QJsonObject &c) { return c.value(u"action").toString() == u"take_over"_s; });
    // chiamante can return the new output itself, which then has nothing to take over.
    if (fonte && fonte != nuova && fonte->stato) {
        const QJsonValue coda = fonte->stato->value(u"queue");
        if (coda.isArray() && !coda.toArray().isEmpty()) {
            const QJsonObject stato = statoAdesso(*fonte->stato, adesso - fonte->statoRicevuto);
            accoda(*nuova, {{u"action"_s, u"take_over"_s}, {u"value"_s, stato}});
            // Until the new output reports, the others see what it is taking over.
            nuova->stato = stato;
            // The copied state is already advanced to adesso; keeping the old time would count the
            // same seconds twice at the next move.
            nuova->statoRicevuto = adesso;
            ++a.versioneStatoUscita;
        }
    }
    a.uscita = id;
    ++a.versioneUscita;
    _cambiato.notify_all();
    return true;
}

void Presenza::congeda(const std::string &account, const std::string &id)
{
    std::lock_guard blocco(_mutex);
    const auto it = _account.find(account);
    Dispositivo *d = it == _account.end() ? nullptr : trova(it->second, id);
    if (!d)
        return;
    // The device stays in the list, shown offline, and this flag also ends its held heartbeat. Its
    // next heartbeat clears the flag.
    d->congedato = true;
    // Whatever was queued is stale by the time it comes back.
    d->comandi.clear();
    if (it->second.uscita == id) {
        it->second.uscita.reset();
        ++it->second.versioneUscita;
    }
    _cambiato.notify_all();
}

QJsonArray Presenza::elenco(const std::string &account)
{
    std::lock_guard blocco(_mutex);
    QJsonArray r;
    const auto it = _account.find(account);
    if (it == _account.end())
        return r;
    const auto adesso = Orologio::now();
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

void Presenza::chiudi()
{
    std::lock_guard blocco(_mutex);
    _chiuso = true;
    _cambiato.notify_all();
}
