#include "avvio.h"

#include "aggiornamenti/controllo_all_avvio.h"

#include "api/trasporto_http.h"
#include "applicazione.h"
#include "chiusura.h"
#include "configurazione.h"
#include "motore_qml.h"
#include "perf/misura.h"
#include "segreti/archivio_automatico.h"
#include "sistema/desktop.h"
#include "sistema/memoria.h"
#include "sistema/sistema.h"
#include "sistema/tasti_tv.h"
#include "versione.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmapCache>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>

#include <clocale>

Q_LOGGING_CATEGORY(logAvvio, "ondalia.avvio")

namespace {

// The window the runner made, sized for this screen and mode.
void preparaFinestra(QQuickWindow &finestra, const QProcessEnvironment &ambiente)
{
    QScreen *schermo = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen();
    // Qt's screen sizes are already logical (pixels ÷ device pixel ratio).
    const auto d = sistema::dimensioniFinestra(schermo->size(), ambiente);
    QRect area(QPoint(), d.iniziale.toSize());
    area.moveCenter(schermo->availableGeometry().center());
    finestra.setMinimumSize(d.minima.toSize());
    finestra.setGeometry(area);
    finestra.setTitle(QStringLiteral("Ondalia"));
    finestra.setColor(Qt::black);
    // The shell draws its own title bar.
    finestra.setFlag(Qt::FramelessWindowHint);
}

QCoro::Task<> avviaProgramma(Applicazione *app)
{
    QPointer<Applicazione> viva(app);
    co_await app->stato().caricaImpostazioni();
    if (!viva)
        co_return;
    app->aggiornamenti().apri();
    controllaAllAvvio(app->aggiornamenti(), app->stato());
    app->avvio().avvia();
}

} // namespace

int ondalia_avvia(AvvioOndalia *avvio)
{
    QGuiApplication::setApplicationVersion(QString::fromLatin1(ondaliaVersione));
    std::setlocale(LC_NUMERIC, "C"); // libmpv reads numbers the C way
    const QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();

    QStringList avvisi;
    const Configurazione configurazione = Configurazione::carica(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), ambiente, &avvisi);
    for (const QString &a : avvisi)
        qCWarning(logAvvio).noquote() << a;
    qCInfo(logAvvio).noquote() << "server musica:" << configurazione.baseMusica;

    memoria::preparaAllocatore(); // before the library is loaded
    QQuickWindow *finestra = avvio->finestra;
    preparaFinestra(*finestra, ambiente);
    new RilascioMemoria(*finestra);
    QPixmapCache::setCacheLimit(48 * 1024); // KiB: decoded pictures

    // The view first: children go in the order they came, so the QML engine
    // is gone before the services its items read.
    auto *vista = new VistaFinestra(finestra);
    auto *app = new Applicazione(ArchivioAutomatico::perIlProgramma(),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                 configurazione, httpCondiviso(), ambiente, finestra);
    new Chiusura(*finestra, [app] { return app->fermaPresenza(); });
    if (app->piattaforma().tv())
        new TastiTv(*finestra, app->frecceTv());
    app->registraQml();
    if (!vista->carica(QUrl(QStringLiteral("qrc:/Ondalia/qml/Main.qml"))))
        return 1;
    avviaProgramma(app);
    // Both wait for what they measure or test; they do nothing unless asked.
    avviaMisura(*finestra, ambiente);
    app->avviaProva(*finestra, ambiente);

    // Files and folders named on the command line play at once, also those
    // of a later start, which the runner hands over.
    app->avviaDesktop(*finestra);
    app->desktop()->apri(avvio->argomenti);
    avvio->altraCopia = [viva = QPointer<Applicazione>(app)](const QStringList &argomenti) {
        qCInfo(logAvvio).noquote() << "argomenti da un'altra copia:" << argomenti.join(u' ');
        if (viva)
            viva->desktop()->apri(argomenti);
    };
    return 0;
}

const char *ondalia_versione()
{
    return ondaliaVersione;
}
