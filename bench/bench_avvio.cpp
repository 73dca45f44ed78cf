// Start-up at scale: from the composition root to the library installed and
// the first frame of the page after it, with a generated library of N tracks
// served by ondalia-server, then from the library cache with the server
// down (in a fresh process, so resident memory is that run's alone).
//   bench_avvio [N]   (100000 by default)
#include "applicazione.h"
#include "api/sessione.h"
#include "motore_qml.h"
#include "player/motore_mpv.h"
#include "segreti/archivio_ripiego.h"

#include "attese.h"
#include "generatore_libreria.h"
#include "server_di_prova.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

long residenteMiB()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

// One start: the services behind the real QML root in a window; the time to
// the library installed, and to the next frame after it.
bool misura(const QString &dati, const QString &base, const QString &etichetta, const std::optional<QString> &token)
{
    QElapsedTimer tempo;
    tempo.start();
    auto archivio = std::make_unique<ArchivioRipiego>(dati + u"/impostazioni.json"_s,
                                                      ArchivioRipiego::chiaviSegreteDelProgramma());
    if (token) {
        Sessione sessione(*archivio);
        prova::aspetta(sessione.salva(*token));
    }
    Configurazione configurazione = Configurazione::predefinita();
    configurazione.baseMusica = base;
    configurazione.baseIdentita = base;
    QNetworkAccessManager http;
    QQuickWindow finestra;
    finestra.resize(1280, 820);
    auto *vista = new VistaFinestra(&finestra);
    auto *app = new Applicazione(std::move(archivio), dati, configurazione, http, QProcessEnvironment(), &finestra, [] {
        return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}});
    });
    app->registraQml();
    if (!vista->carica(QUrl(u"qrc:/Ondalia/qml/Main.qml"_s)))
        return false;
    finestra.show();
    prova::aspetta(app->stato().caricaImpostazioni());
    app->avvio().avvia();
    if (!prova::aspettaFinche([&] { return app->avvio().pronta(); }, 120s)) {
        std::fprintf(stderr, "%s: la libreria non è arrivata (%s)\n", qPrintable(etichetta),
                     qPrintable(app->avvio().errore()));
        return false;
    }
    const qint64 installata = tempo.elapsed();
    bool disegnata = false;
    QObject::connect(&finestra, &QQuickWindow::frameSwapped, &finestra, [&] { disegnata = true; });
    finestra.update();
    prova::aspettaFinche([&] { return disegnata; }, 10s);
    std::printf("%-22s %7lld ms alla libreria, %7lld ms al primo fotogramma, %4ld MiB residenti (%lld brani)\n",
                qPrintable(etichetta), installata, tempo.elapsed(), residenteMiB(),
                qlonglong(app->stato().libreria()->brani.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication applicazione(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    // The second half: from the cache, in a process of its own.
    if (argomenti.size() >= 5 && argomenti[1] == u"--dalla-cache")
        return misura(argomenti[2], argomenti[3], u"dalla cache"_s, argomenti[4]) ? 0 : 1;

    const int brani = argomenti.size() > 1 ? argomenti[1].toInt() : 100000;
    QTemporaryDir dir;
    {
        QFile elenco(dir.filePath(u"brani.json"_s));
        OpzioniGeneratore opzioni;
        opzioni.brani = brani;
        if (!elenco.open(QIODevice::WriteOnly) || elenco.write(generaLibreria(opzioni)) < 0)
            return 1;
    }
    prova::ServerDiProva::Opzioni opzioni;
    opzioni.libreriaGenerata = dir.filePath(u"brani.json"_s);
    prova::ServerDiProva server(opzioni);
    const QString dati = dir.filePath(u"dati"_s);
    const QString token = server.token();
    if (!misura(dati, server.url(), u"dal server"_s, token))
        return 1;
    const QString base = server.url();
    server.ferma();
    // Secrets live in memory only in these runs: the cache run is handed the token.
    QProcess cache;
    cache.setProcessChannelMode(QProcess::ForwardedChannels);
    cache.start(QCoreApplication::applicationFilePath(), {u"--dalla-cache"_s, dati, base, token});
    return cache.waitForFinished(180000) && cache.exitCode() == 0 ? 0 : 1;
}
