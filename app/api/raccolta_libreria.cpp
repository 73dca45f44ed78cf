/*
 * Runs the four requests of a library load side by side and waits once for their joint result.
 * Each helper coroutine writes its own field of the shared Raccolta and then calls finita(), which
 * signals when all have reported or a required one has failed. The helpers hold shared pointers to
 * it and to the Api, so answers that come after the limit still have somewhere to go.
 */
#include "api/raccolta_libreria.h"

#include "api/api.h"
#include "api/errori.h"
#include "asincrono/prossimo_segnale.h"

#include <QObject>

#include <exception>

namespace {

// Shared by the four requests; outlives the wait when the limit passes first.
class Raccolta : public QObject
{
    Q_OBJECT

public:
    DatiServer dati;
    std::exception_ptr errore;
    int mancanti = 4;

    void finita(std::exception_ptr e = nullptr)
    {
        // Only the first failure is kept. If the tracks fail first, mancanti goes from 4 to 3 and
        // pronta is emitted at once, without waiting for the rest.
        if (e && !errore)
            errore = e;
        --mancanti;
        if (mancanti == 0 || errore)
            emit pronta();
    }

signals:
    void pronta();
};

QCoro::Task<> chiediBrani(std::shared_ptr<const Api> api, std::shared_ptr<Raccolta> r)
{
    std::exception_ptr errore;
    try {
        r->dati.brani = co_await api->elencoBrani();
    } catch (...) {
        errore = std::current_exception();
    }
    r->finita(errore);
}

QCoro::Task<> chiediStatistiche(std::shared_ptr<const Api> api, std::shared_ptr<Raccolta> r)
{
    std::exception_ptr errore;
    try {
        r->dati.statistiche = co_await api->statistiche();
    } catch (...) {
        errore = std::current_exception();
    }
    r->finita(errore);
}

QCoro::Task<> chiediPreferiti(std::shared_ptr<const Api> api, std::shared_ptr<Raccolta> r)
{
    try {
        r->dati.preferiti = co_await api->preferiti();
    } catch (...) {
        // the library is whole without them
    }
    // Reports without an error, so a failure counts as an answer and the field stays empty.
    r->finita();
}

QCoro::Task<> chiediPlaylist(std::shared_ptr<const Api> api, std::shared_ptr<Raccolta> r)
{
    try {
        r->dati.playlist = co_await api->playlistJson();
    } catch (...) {
        // the library is whole without them
    }
    r->finita();
}

} // namespace

QCoro::Task<DatiServer> raccogliLibreria(std::shared_ptr<const Api> api, std::chrono::milliseconds limite)
{
    auto r = std::make_shared<Raccolta>();
    chiediBrani(api, r);
    chiediStatistiche(api, r);
    chiediPreferiti(api, r);
    chiediPlaylist(api, r);
    // The helpers start running when called and may finish before anyone listens; testing the
    // state first avoids waiting for a signal already emitted.
    if (r->mancanti > 0 && !r->errore && !co_await asincrono::prossimoSegnale(r.get(), &Raccolta::pronta, limite))
        throw TempoScaduto("la libreria non è arrivata entro il tempo limite");
    if (r->errore)
        std::rethrow_exception(r->errore);
    co_return r->dati;
}

#include "raccolta_libreria.moc"
