// The program the user starts: one copy per user, one window, and
// data/app.so beside the executable drawing everything inside it.
#include "chiusura_su_segnale.h"
#include "consegna.h"
#include "finestra.h"
#include "istanza_unica.h"
#include "libreria_app.h"
#include "registro_runner.h"
#include "scelta_renderer.h"
#include "tema_titolo.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QStandardPaths>

#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Asks the system for the running executable, so the result depends neither on the working
// directory nor on how the program was called. "/opt/x/ondalia" gives "/opt/x"; if the link can't
// be read, the current directory is used.
std::string cartellaEseguibile()
{
    char percorso[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", percorso, sizeof(percorso) - 1);
    if (n <= 0)
        return ".";
    // readlink adds no terminator, so the string is built from the returned length.
    std::string p(percorso, size_t(n));
    const auto barra = p.rfind('/');
    return barra == std::string::npos ? "." : p.substr(0, barra);
}

bool chiedeVersione(int argc, char **argv)
{
    // Starts at 1 to skip the program name, and finds the option in any position.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--versione") == 0)
            return true;
    }
    return false;
}

// The installed version: the package information beside app.so, written by
// the build and by the installer of a newer version; else app.so's own.
std::string versioneInstallata(const std::string &cartellaDati, const char *diApp)
{
    std::ifstream file(cartellaDati + "/versione");
    std::string riga;
    if (std::getline(file, riga) && !riga.empty())
        return riga;
    return diApp;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string cartellaDati = cartellaEseguibile() + "/data";
    const std::string percorsoLibreria = cartellaDati + "/app.so";

    // Answered without a display and without asking the copy that runs.
    if (chiedeVersione(argc, argv)) {
        const auto app = caricaLibreriaApp(percorsoLibreria);
        if (!app)
            return 1;
        std::printf("Ondalia %s\n", versioneInstallata(cartellaDati, app->versione()).c_str());
        return 0;
    }

    QGuiApplication applicazione(argc, argv);
    QGuiApplication::setApplicationName(u"ondalia"_s);
    QGuiApplication::setApplicationDisplayName(u"Ondalia"_s);
    // Desktops match the window to ondalia.desktop (its icon, its name) by this.
    QGuiApplication::setDesktopFileName(u"ondalia"_s);
    const QStringList argomenti = consegna::percorsiAssoluti(QCoreApplication::arguments().mid(1), QDir::currentPath());

    IstanzaUnica istanza(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!istanza.prendi()) {
        if (!istanza.consegna(argomenti, 3s))
            qCWarning(logRunner) << "la copia che gira non ha risposto";
        return 0;
    }

    const auto app = caricaLibreriaApp(percorsoLibreria);
    if (!app)
        return 1;
    if (const auto api = apiGraficaPerQuestoSchermo(opzioneRendererDallAmbiente()))
        QQuickWindow::setGraphicsApi(*api);
    // The picture lives in app.so's resources.
    QGuiApplication::setWindowIcon(QIcon(u":/assets/icona/icona-app.png"_s));

    const std::unique_ptr<QQuickWindow> finestra = creaFinestra();
    QObject::connect(finestra.get(), &QQuickWindow::sceneGraphError, &applicazione,
                     [](QQuickWindow::SceneGraphError, const QString &messaggio) {
                         std::fprintf(stderr, "ondalia: la grafica non parte: %s\n", qPrintable(messaggio));
                         QCoreApplication::exit(1);
                     });
    seguiTemaTitolo(finestra.get());

    AvvioOndalia avvio;
    avvio.finestra = finestra.get();
    avvio.cartellaRisorse = QString::fromStdString(cartellaDati);
    avvio.argomenti = argomenti;
    if (const int codice = app->avvia(&avvio); codice != 0) {
        std::fprintf(stderr, "ondalia: %s non è partita (codice %d)\n", percorsoLibreria.c_str(), codice);
        return 1;
    }

    QObject::connect(&istanza, &IstanzaUnica::argomentiRicevuti, finestra.get(),
                     [&avvio](const QStringList &altri) {
                         portaInPrimoPiano(avvio.finestra);
                         if (avvio.altraCopia)
                             avvio.altraCopia(altri);
                     });
    chiudiSuSegnale(finestra.get());
    mostraFinestra(finestra.get());
    // Closing the window (the app may do it itself, after its own close
    // path) ends the loop, since it is the last one.
    return QGuiApplication::exec();
}
