#include "asincrono/prossimo_segnale.h"

#include <QCoreApplication>

#include <mutex>
#include <vector>

namespace asincrono::dettaglio {

namespace {

// Cancelled waits waiting to be resumed. Resuming inside the destructor that
// cancelled them would run the rest of their flow while the object is half
// destroyed, and inside whatever code was destroying it.
struct Annullate
{
    std::mutex guardia;
    std::vector<std::shared_ptr<StatoAttesa>> daRiprendere;
    bool giroChiesto = false;
    QPointer<QCoreApplication> conRoutineFinale;
};

Annullate &annullate()
{
    static auto *a = new Annullate(); // read until the very end of the process
    return *a;
}

void riprendiAnnullate()
{
    Annullate &a = annullate();
    for (;;) {
        std::vector<std::shared_ptr<StatoAttesa>> giro;
        {
            const std::lock_guard chiuso(a.guardia);
            giro.swap(a.daRiprendere);
            a.giroChiesto = false;
        }
        if (giro.empty())
            return;
        for (const auto &s : giro)
            StatoAttesa::riprendi(s);
    }
}

} // namespace

void StatoAttesa::concludi(const std::shared_ptr<StatoAttesa> &s, QObject *contesto, Esito esito)
{
    if (s->esito != Esito::inCorso)
        return;
    s->esito = esito;
    QObject::disconnect(s->segnale);
    if (s->limite)
        s->limite->stop();
    QTimer::singleShot(0, contesto, [s] { riprendi(s); });
}

void StatoAttesa::sorveglia(const std::shared_ptr<StatoAttesa> &s, QObject *contesto)
{
    s->_distruzione = QObject::connect(contesto, &QObject::destroyed, [s] { annulla(s); });
}

void StatoAttesa::annulla(const std::shared_ptr<StatoAttesa> &s)
{
    if (s->_ripreso)
        return;
    // Even when the signal came: what would run next belongs to the object gone.
    s->esito = Esito::annullato;
    QObject::disconnect(s->segnale);
    if (s->limite)
        s->limite->stop();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) { // no loop left to defer to
        riprendi(s);
        return;
    }
    Annullate &a = annullate();
    const std::lock_guard chiuso(a.guardia);
    a.daRiprendere.push_back(s);
    if (!a.giroChiesto) {
        a.giroChiesto = true;
        QMetaObject::invokeMethod(app, &riprendiAnnullate, Qt::QueuedConnection);
    }
    // Events still queued when the application object goes are dropped.
    if (a.conRoutineFinale != app) {
        a.conRoutineFinale = app;
        qAddPostRoutine(&riprendiAnnullate);
    }
}

void StatoAttesa::riprendi(const std::shared_ptr<StatoAttesa> &s)
{
    if (s->_ripreso)
        return;
    s->_ripreso = true;
    QObject::disconnect(s->_distruzione);
    QObject::disconnect(s->segnale);
    s->limite.reset();
    s->chi.resume();
}

} // namespace asincrono::dettaglio

namespace asincrono {

bool Pausa::await_ready() noexcept
{
    if (!_contesto.isNull())
        return false;
    _stato->esito = dettaglio::StatoAttesa::Esito::annullato;
    return true;
}

void Pausa::await_suspend(std::coroutine_handle<> chi)
{
    using dettaglio::StatoAttesa;
    auto s = _stato;
    s->chi = chi;
    QObject *contesto = _contesto.data();
    StatoAttesa::sorveglia(s, contesto);
    QTimer::singleShot(_durata, contesto, [s] {
        if (s->esito == StatoAttesa::Esito::inCorso)
            s->esito = StatoAttesa::Esito::arrivato;
        StatoAttesa::riprendi(s);
    });
}

} // namespace asincrono
