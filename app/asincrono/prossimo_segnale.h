#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

// co_await prossimoSegnale(oggetto, &Classe::segnale[, limite]) resumes after
// the next emission (true) or when the limit passes (false), always from the
// event loop. Unlike qCoro(oggetto, segnale) of QCoro 0.8, whose queued
// connection can call into a waiter already gone when the signal fires twice
// before the loop runs, every later emission is ignored here.
// co_await pausa(contesto, durata) resumes after the time has passed.
// When `oggetto`/`contesto` is destroyed during the wait (or is gone before
// it), the wait throws AttesaAnnullata instead: the coroutine unwinds and its
// frame is freed. It is resumed from the event loop as well, never inside the
// destructor, and at the latest when the application object goes. On its way
// out it must touch nothing of the object that is gone.
namespace asincrono {

// Deliberately not a std::exception: handlers of failures let it through,
// and a `catch (...)` in a flow that waits rethrows it.
struct AttesaAnnullata
{
};

namespace dettaglio {
class StatoAttesa
{
public:
    enum class Esito { inCorso, arrivato, scaduto, annullato };

    std::coroutine_handle<> chi;
    Esito esito = Esito::inCorso;
    QMetaObject::Connection segnale;
    std::unique_ptr<QTimer> limite;

    // From the signal or the time limit: the resumption is queued on `contesto`.
    static void concludi(const std::shared_ptr<StatoAttesa> &s, QObject *contesto, Esito esito);
    // Cancels the wait when `contesto` is destroyed before the coroutine resumed.
    static void sorveglia(const std::shared_ptr<StatoAttesa> &s, QObject *contesto);
    // Resumes at most once; later calls do nothing.
    static void riprendi(const std::shared_ptr<StatoAttesa> &s);

    void lanciaSeAnnullata() const
    {
        if (esito == Esito::annullato)
            throw AttesaAnnullata();
    }

private:
    static void annulla(const std::shared_ptr<StatoAttesa> &s);

    bool _ripreso = false;
    QMetaObject::Connection _distruzione;
};
} // namespace dettaglio

template<typename T, typename Segnale>
class AttesaSegnale
{
public:
    AttesaSegnale(T *oggetto, Segnale segnale, std::chrono::milliseconds limite)
        : _oggetto(oggetto)
        , _segnale(segnale)
        , _limite(limite)
    {
    }

    bool await_ready() noexcept
    {
        if (!_oggetto.isNull())
            return false;
        _stato->esito = dettaglio::StatoAttesa::Esito::annullato;
        return true;
    }

    void await_suspend(std::coroutine_handle<> chi)
    {
        using dettaglio::StatoAttesa;
        auto s = _stato;
        s->chi = chi;
        T *contesto = _oggetto.data();
        StatoAttesa::sorveglia(s, contesto);
        s->segnale = QObject::connect(contesto, _segnale, contesto, [s, contesto](auto &&...) {
            StatoAttesa::concludi(s, contesto, StatoAttesa::Esito::arrivato);
        });
        if (_limite.count() >= 0) {
            s->limite = std::make_unique<QTimer>();
            s->limite->setSingleShot(true);
            QObject::connect(s->limite.get(), &QTimer::timeout, contesto,
                             [s, contesto] { StatoAttesa::concludi(s, contesto, StatoAttesa::Esito::scaduto); });
            s->limite->start(_limite);
        }
    }

    bool await_resume() const
    {
        _stato->lanciaSeAnnullata();
        return _stato->esito == dettaglio::StatoAttesa::Esito::arrivato;
    }

private:
    QPointer<T> _oggetto;
    Segnale _segnale;
    std::chrono::milliseconds _limite;
    std::shared_ptr<dettaglio::StatoAttesa> _stato = std::make_shared<dettaglio::StatoAttesa>();
};

class Pausa
{
public:
    Pausa(QObject *contesto, std::chrono::milliseconds durata)
        : _contesto(contesto)
        , _durata(durata)
    {
    }
    bool await_ready() noexcept;
    void await_suspend(std::coroutine_handle<> chi);
    void await_resume() const { _stato->lanciaSeAnnullata(); }

private:
    QPointer<QObject> _contesto;
    std::chrono::milliseconds _durata;
    std::shared_ptr<dettaglio::StatoAttesa> _stato = std::make_shared<dettaglio::StatoAttesa>();
};

inline Pausa pausa(QObject *contesto, std::chrono::milliseconds durata)
{
    return Pausa(contesto, durata);
}

template<typename T, typename Segnale>
AttesaSegnale<T, Segnale> prossimoSegnale(T *oggetto, Segnale segnale,
                                          std::chrono::milliseconds limite = std::chrono::milliseconds(-1))
{
    return AttesaSegnale<T, Segnale>(oggetto, segnale, limite);
}

} // namespace asincrono
