/*
 * Runs queued jobs on a pool of threads that grows under load and shrinks when idle. enqueue adds
 * a job and perhaps a thread, lavora is each thread's loop, and shutdown lets the queue drain
 * before joining. The queue, the counters and the thread lists are all guarded by `_mutex`.
 */
#include "fili_crescenti.h"

#include <algorithm>

FiliCrescenti::FiliCrescenti(std::size_t minimo, std::size_t massimo, std::chrono::milliseconds riposo)
    : _minimo(minimo)
    , _massimo(std::max(minimo, massimo))
    , _riposo(riposo)
{
    std::lock_guard blocco(_mutex);
    for (; _vivi < _minimo; ++_vivi)
        _fili.emplace_back([this] { lavora(); });
}

FiliCrescenti::~FiliCrescenti()
{
    shutdown();
}

void FiliCrescenti::enqueue(std::function<void()> lavoro)
{
    std::list<std::thread> usciti;
    {
        std::lock_guard blocco(_mutex);
        _lavori.push_back(std::move(lavoro));
        // Compares jobs waiting with workers waiting: two jobs and one free worker start another
        // thread. A worker already notified but not yet awake still counts as free, and its job
        // still counts as queued.
        if (_lavori.size() > _liberi && _vivi < _massimo) {
            ++_vivi;
            _fili.emplace_back([this] { lavora(); });
        }
        for (const std::thread::id id : _usciti) {
            const auto it = std::find_if(_fili.begin(), _fili.end(), [id](const std::thread &t) { return t.get_id() == id; });
            if (it != _fili.end())
                usciti.splice(usciti.end(), _fili, it);
        }
        _usciti.clear();
    }
    _cambiato.notify_one();
    // Joined outside the lock, which a leaving worker holds until it returns.
    for (std::thread &t : usciti)
        t.join();
}

void FiliCrescenti::shutdown()
{
    std::list<std::thread> fili;
    {
        std::lock_guard blocco(_mutex);
        _fine = true;
        // Taking the list makes a second call, such as the destructor's, find nothing to join.
        fili.swap(_fili);
    }
    _cambiato.notify_all();
    for (std::thread &t : fili)
        t.join();
}

void FiliCrescenti::lavora()
{
    std::unique_lock blocco(_mutex);
    for (;;) {
        ++_liberi;
        const bool pronto = _cambiato.wait_for(blocco, _riposo, [this] { return _fine || !_lavori.empty(); });
        --_liberi;
        if (!pronto) {
            // Checked under the lock, so workers leaving together cannot take the pool below
            // `_minimo`.
            if (_vivi > _minimo) {
                --_vivi;
                _usciti.push_back(std::this_thread::get_id());
                return;
            }
            continue;
        }
        if (_lavori.empty())
            return; // shutting down, nothing left to do
        std::function<void()> lavoro = std::move(_lavori.front());
        _lavori.pop_front();
        blocco.unlock();
        lavoro();
        blocco.lock();
    }
}
