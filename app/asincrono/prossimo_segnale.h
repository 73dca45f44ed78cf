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
// Both never resume once `oggetto`/`contesto` is destroyed: a coroutine of an
// object that is gone stays suspended instead of running on freed memory.
namespace asincrono {

namespace dettaglio {
struct StatoAttesa
{
    std::coroutine_handle<> chi;
    bool fatto = false;
    bool arrivato = false;
    QMetaObject::Connection connessione;
    std::unique_ptr<QTimer> limite;

    static void concludi(const std::shared_ptr<StatoAttesa> &s, QObject *contesto, bool arrivato)
    {
        if (s->fatto)
            return;
        s->fatto = true;
        s->arrivato = arrivato;
        QObject::disconnect(s->connessione);
        if (s->limite)
            s->limite->stop();
        QTimer::singleShot(0, contesto, [s] { s->chi.resume(); });
    }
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

    bool await_ready() const noexcept { return _oggetto.isNull(); }

    void await_suspend(std::coroutine_handle<> chi)
    {
        auto s = _stato;
        s->chi = chi;
        T *contesto = _oggetto.data();
        s->connessione = QObject::connect(contesto, _segnale, contesto, [s, contesto](auto &&...) {
            dettaglio::StatoAttesa::concludi(s, contesto, true);
        });
        if (_limite.count() >= 0) {
            s->limite = std::make_unique<QTimer>();
            s->limite->setSingleShot(true);
            QObject::connect(s->limite.get(), &QTimer::timeout, contesto,
                             [s, contesto] { dettaglio::StatoAttesa::concludi(s, contesto, false); });
            s->limite->start(_limite);
        }
    }

    bool await_resume() const noexcept { return _stato->arrivato; }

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
    bool await_ready() const noexcept { return _contesto.isNull(); }
    void await_suspend(std::coroutine_handle<> chi)
    {
        QTimer::singleShot(_durata, _contesto.data(), [chi] { chi.resume(); });
    }
    void await_resume() const noexcept {}

private:
    QPointer<QObject> _contesto;
    std::chrono::milliseconds _durata;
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
