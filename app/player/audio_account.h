#pragma once

#include <QCoro/QCoroTask>

class Lettore;

// Stops what a signed-out account was playing: the player is emptied and
// waited for; a failure changes nothing for the sign-out. Device presence
// joins this when it exists.
QCoro::Task<> fermaAudioDellAccount(Lettore &lettore);
