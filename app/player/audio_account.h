#pragma once

#include <QCoro/QCoroTask>

class Lettore;

#include <functional>

// Stops what a signed-out account was playing: device presence is asked to
// stop (not waited for), the player is emptied and waited for; a failure
// changes nothing for the sign-out.
QCoro::Task<> fermaAudioDellAccount(Lettore &lettore, std::function<void()> fermaPresenza = {});
