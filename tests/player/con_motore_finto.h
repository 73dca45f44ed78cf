/*
 * Puts a player on the fake engine and supplies the tracks and short timings it needs. The factory
 * given to the player also keeps a plain pointer to the engine, through which a test reads the
 * recorded commands and sends events. A test changes the queue, waits with finisciCatena, then
 * compares the engine's items with attesi.
 */
#pragma once

// A player on an engine that obeys at once, with tracks made up for the test.
#include "motore_finto.h"

#include "player/lettore.h"

#include "attese.h"

namespace prova {

using namespace Qt::StringLiterals;

// Ids count from "1", so the track at index 2 has id "3".
inline QList<BranoRef> brani(int n, int durata = 200)
{
    QList<BranoRef> r;
    for (int i = 1; i <= n; ++i) {
        auto b = std::make_shared<Brano>();
        b->id = QString::number(i);
        b->titolo = u"Brano %1"_s.arg(i);
        b->artista = u"Artista"_s;
        b->durataSecondi = durata;
        r << b;
    }
    return r;
}

inline QStringList ids(const QList<BranoRef> &elenco)
{
    QStringList r;
    for (const BranoRef &b : elenco)
        r << b->id;
    return r;
}

inline TempiLettore brevi()
{
    TempiLettore t;
    t.attesaRiposo = std::chrono::milliseconds(10);
    t.orologioSimulato = std::chrono::milliseconds(5);
    t.limitePartenza = std::chrono::milliseconds(200);
    t.dopoPartenza = std::chrono::milliseconds(1);
    t.intervalloSonda = std::chrono::milliseconds(10);
    t.limiteProva = std::chrono::milliseconds(50);
    t.specchio = {std::chrono::milliseconds(20), std::chrono::milliseconds(40)};
    return t;
}

struct ConMotore
{
    // Must stay above lettore: members are initialised in order, and an initialiser placed below
    // would set the pointer back to null if the factory had already run.
    MotoreFinto *motore = nullptr;
    Lettore lettore{[this] {
                        auto m = std::make_unique<MotoreFinto>();
                        motore = m.get();
                        return m;
                    },
                    brevi()};
    std::shared_ptr<const Api> api = std::make_shared<Api>(u"tok"_s, u"http://server.prova"_s);

    ConMotore() { aspetta(lettore.collega(api)); }

    // The engine's playlist as the queue's addresses.
    QStringList attesi() const
    {
        QStringList r;
        for (const BranoRef &b : lettore.coda())
            r << api->flusso(b->id, lettore.qualita);
        return r;
    }
    // Waits for equal lengths only, not for equal content, and for at most 1 s; a timeout shows
    // only in the checks that follow.
    void finisciCatena() { aspettaFinche([&] { return motore->voci.size() == lettore.coda().size(); }, std::chrono::seconds(1)); }
};

} // namespace prova
