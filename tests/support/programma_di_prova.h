#pragma once

#include <QProcessEnvironment>

#include <memory>

class Applicazione;
class VistaFinestra;
class QNetworkAccessManager;
class QQuickWindow;
class QTemporaryDir;

namespace prova {

class ServerDiProva;

// The whole program as it starts, pointed at `server`: the composition root
// with its settings in `dir` (signed in already when `conSessione`), the
// player on libmpv's null output, the QML root shown in `finestra`, which
// owns both, and the start-up screen started. `app` is null when the root did
// not load.
struct Programma
{
    Applicazione *app = nullptr;
    VistaFinestra *vista = nullptr;
};
Programma avviaProgramma(ServerDiProva &server, const QTemporaryDir &dir, QNetworkAccessManager &http,
                             QQuickWindow &finestra, bool conSessione,
                             const QProcessEnvironment &ambiente = QProcessEnvironment());

// The composition root alone, for view tests that build their own views:
// signed in to `server` (settings and data in `dir`), the player on libmpv's
// null output, its QML types registered, no device presence, started and
// returned once the library has arrived.
// `ambiente`: the environment the program reads (ONDALIA_TV…).
std::unique_ptr<Applicazione> applicazioneConLibreria(ServerDiProva &server, const QTemporaryDir &dir,
                                                      QNetworkAccessManager &http,
                                                      const QProcessEnvironment &ambiente = QProcessEnvironment());

} // namespace prova
