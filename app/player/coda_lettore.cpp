// Queue editing: the queue changes at once and the engine's playlist follows
// edit by edit, so playback goes on without a gap.
#include "player/lettore.h"

#include "registro/registro.h"

using namespace Qt::StringLiterals;

namespace {
QCoro::Task<> fatto()
{
    co_return;
}
} // namespace

QCoro::Task<> Lettore::inserisci(const QList<BranoRef> &brani, Dove dove)
{
    const QList<BranoRef> tenuti = soloRiproducibili(brani);
    if (tenuti.isEmpty())
        return fatto();
    if (!corrente()) {
        riproduciQui(tenuti, 0, false);
        if (dove != Dove::inFondo) {
            _coda.segnaTutti(true);
            codaModificata();
        }
        return fatto();
    }
    return inFila(_coda.inserisci(_indice, tenuti, dove));
}

QCoro::Task<> Lettore::togliQui(int i)
{
    return inFila(_coda.togli(_indice, i));
}

QCoro::Task<> Lettore::spostaQui(int da, int a, std::optional<bool> mio)
{
    return inFila(_coda.sposta(_indice, da, a, mio));
}

QCoro::Task<> Lettore::mescolaProssimiQui()
{
    return inFila(_coda.mescolaProssimi(_indice, mescola));
}

// The queue changed (or not); the engine follows through the chain.
QCoro::Task<> Lettore::inFila(std::optional<QList<ModificaMotore>> modifiche)
{
    if (!modifiche)
        return fatto();
    codaModificata();
    if (modifiche->isEmpty())
        return fatto();
    const quint64 g = _generazioneCoda;
    // Resolved now: the addresses are those of the queue the edit was made for.
    QList<std::pair<ModificaMotore, VoceMotore>> passi;
    for (const ModificaMotore &m : std::as_const(*modifiche))
        passi.append({m, m.tipo == ModificaMotore::aggiungi ? voce(m.brano) : VoceMotore{}});
    return inCatena([this, g, passi]() -> QCoro::Task<> {
        for (const auto &[m, voce] : passi) {
            // A batch made for a queue that has since been reopened stops here:
            // the new playlist already holds the change.
            if (_generazioneMotore != g)
                co_return;
            try {
                switch (m.tipo) {
                case ModificaMotore::aggiungi: co_await _motore->aggiungi(voce); break;
                case ModificaMotore::togli: co_await _motore->rimuovi(m.da); break;
                case ModificaMotore::sposta: co_await _motore->sposta(m.da, m.a); break;
                }
            } catch (const std::exception &e) {
                annota(u"modifica della coda non riuscita: "_s + QString::fromUtf8(e.what()));
                co_return;
            }
        }
    });
}
