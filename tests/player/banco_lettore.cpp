/*
 * Builds the bench on which the player's tests run. Seven tones go into one folder, a server
 * offers it, and the constructor fetches the tracks through the API and connects a player to the
 * same API. The tests then change the queue and use `allineato` to wait for the engine to follow.
 */
#include "banco_lettore.h"

#include "attese.h"
#include "libreria_di_prova.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace prova {

QString musicaDelLettore()
{
    // Both statics are set up on the first call, so each later bench gets the same folder without
    // making the tones again.
    static QTemporaryDir cartella;
    static const bool fatta = creaToni(cartella.path(),
                                       {{u"Uno"_s, 1.0, 440, -12}, {u"Due"_s, 0.7, 550, -12}, {u"Tre"_s, 1.3, 660, -12},
                                        {u"Quattro"_s, 6, 330, -12}, {u"Cinque"_s, 6, 392, -12}, {u"Sei"_s, 6, 494, -12},
                                        {u"Sette"_s, 6, 587, -12}},
                                       u"Prove"_s);
    if (!fatta)
        qFatal("ffmpeg non ha creato i toni");
    return cartella.path();
}

TempiLettore tempiBrevi()
{
    TempiLettore t;
    t.attesaRiposo = std::chrono::milliseconds(50);
    return t;
}

Banco::Banco(TempiLettore tempi, QList<std::pair<QString, QString>> opzioniMotore)
    : server([] {
        ServerDiProva::Opzioni o;
        o.musica = musicaDelLettore();
        return o;
    }())
    , api(std::make_shared<Api>(server.token(), server.url()))
    , brani(aspetta(api->brani()))
{
    // Puts `brani` in track number order, whatever order the server listed them in.
    std::sort(brani.begin(), brani.end(), [](const BranoRef &a, const BranoRef &b) { return a->traccia < b->traccia; });
    const QList<std::pair<QString, QString>> opzioni = QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}} + opzioniMotore;
    lettore = std::make_unique<Lettore>(
        [this, opzioni] {
            auto m = std::make_unique<MotoreMpv>(opzioni);
            // The player owns the engine; `motore` only borrows it and follows the latest one the
            // factory made.
            motore = m.get();
            return m;
        },
        tempi);
    aspetta(lettore->collega(api));
    lettore->impostaVolume(1.0);
}

QStringList Banco::indirizzi() const
{
    QStringList r;
    for (const BranoRef &b : lettore->coda())
        r << api->flusso(b->id);
    return r;
}

bool Banco::allineato()
{
    // The engine catches up asynchronously, so the comparison is repeated for up to 5 s.
    return aspettaFinche([&] { return lettore->playlistMpv() == indirizzi(); }, std::chrono::seconds(5));
}

} // namespace prova
