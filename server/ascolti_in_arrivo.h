#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// When a stream becomes a play: once it has delivered the first seconds of
// the track's audio, not when it is opened. A track that fails at once (a
// broken connection, a player that gives up, a burst of skips) is no play.
// A player may read one opening in several requests (a first chunk, then a
// seek for tags at the end, then the rest): the range requests that follow
// an opening from the start add to it, and it counts at most once.
class AscoltiInArrivo
{
public:
    static constexpr double secondiPerAscolto = 5;

    struct Apertura
    {
        std::int64_t soglia = 0;
        std::atomic<std::int64_t> consegnati{0};
        std::atomic<bool> contato{false};
    };

    // The bytes to deliver: the leading picture and 5 seconds at the file's
    // average rate, or the whole of a shorter track.
    static std::int64_t soglia(std::int64_t dimensione, double durataSecondi, std::int64_t copertina);

    // A stream from the start: a new opening, in place of the last one.
    std::shared_ptr<Apertura> apri(const std::string &utente, const std::string &brano, std::int64_t soglia);
    // A later range request of the same track: the opening it belongs to, if any.
    std::shared_ptr<Apertura> continua(const std::string &utente, const std::string &brano);
    // True the one time the delivered bytes reach the opening's threshold.
    static bool consegna(Apertura &apertura, std::int64_t byte);

private:
    std::mutex _mutex;
    std::map<std::string, std::shared_ptr<Apertura>> _aperture; // by user and track
};
