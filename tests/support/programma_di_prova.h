#pragma once

#include <QProcessEnvironment>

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

} // namespace prova
