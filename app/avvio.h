#pragma once

// What data/app.so offers the runner (`ondalia`). Both are built from this
// tree with the same compiler and Qt, so Qt types may cross the boundary.
#include <QString>
#include <QStringList>

#include <functional>

class QQuickWindow;

// Filled by the runner and kept alive until the process ends.
struct AvvioOndalia
{
    // The runner's window, hidden until the app has put its content in it.
    // The runner owns it and ends the process when it is closed: the app may
    // intercept closing and call finestra->close() itself when it is done.
    QQuickWindow *finestra = nullptr;
    // The folder "data" beside the program (app.so and its assets).
    QString cartellaRisorse;
    // The command line from the second argument on.
    QStringList argomenti;
    // Set by the app to hear the arguments (from the second on) of a later
    // start of the program; by then the runner has raised the window.
    std::function<void(const QStringList &)> altraCopia;
};

// Builds the app inside avvio->finestra. 0 when it started; anything else
// makes the runner end with code 1.
extern "C" __attribute__((visibility("default"))) int ondalia_avvia(AvvioOndalia *avvio);

// The app's version, answered without a window (`ondalia --versione`).
extern "C" __attribute__((visibility("default"))) const char *ondalia_versione();
