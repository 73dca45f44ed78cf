#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

// The listener's workers. A held heartbeat keeps its worker busy, so the
// pool grows while every worker is busy, up to `massimo`, and the extra
// workers leave once they have idled for `riposo`.
class FiliCrescenti : public httplib::TaskQueue
{
public:
    FiliCrescenti(std::size_t minimo, std::size_t massimo,
                  std::chrono::milliseconds riposo = std::chrono::seconds(30));
    ~FiliCrescenti() override;

    void enqueue(std::function<void()> lavoro) override;
    void shutdown() override;

private:
    void lavora();

    const std::size_t _minimo, _massimo;
    const std::chrono::milliseconds _riposo;
    std::mutex _mutex;
    std::condition_variable _cambiato;
    std::deque<std::function<void()>> _lavori;
    std::list<std::thread> _fili;
    std::vector<std::thread::id> _usciti; // left, still to be joined
    std::size_t _vivi = 0, _liberi = 0;
    bool _fine = false;
};
