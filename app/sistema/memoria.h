#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QQuickWindow;

// The C allocator keeps what the program frees for later use. Scrolling a
// grid of thousands of pictures frees hundreds of megabytes in small pieces
// that it would otherwise keep for good.
namespace memoria {

// Large blocks straight from the system and straight back: glibc would
// otherwise raise that size after the first big block is freed and keep
// every picture in its heaps. Call once, early.
void preparaAllocatore();
// Free bytes the allocator holds without giving them back.
qint64 trattenuti();
// Gives the system back the pages of freed memory.
void restituisci();

} // namespace memoria

// Gives freed memory back when the window has been busy and then draws
// little: checked every `periodo` while it draws, never in the middle of a
// scroll or an animation (a slider moving once a second does not count).
class RilascioMemoria : public QObject
{
    Q_OBJECT

public:
    static constexpr int fotogrammiQuieti = 4; // at most, in one period
    static constexpr qint64 sogliaByte = 32 * 1024 * 1024;

    explicit RilascioMemoria(QQuickWindow &finestra, std::chrono::milliseconds periodo = std::chrono::seconds(2),
                             QObject *parent = nullptr);

    int rilasci() const { return _rilasci; } // for tests

private:
    void fotogramma();
    void controlla();

    QTimer _periodo;
    int _fotogrammi = 0;
    bool _movimento = true; // since the last time: the start-up counts
    int _rilasci = 0;
};
