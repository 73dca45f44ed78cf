#pragma once

#include <QObject>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>

// Can a TCP connection to the host of `indirizzo` be made within `limite`?
// Closed at once. The wait belongs to `proprietario`: if it goes, the wait
// never resumes.
QCoro::Task<bool> sondaTcp(QObject *proprietario, QUrl indirizzo, std::chrono::milliseconds limite);
