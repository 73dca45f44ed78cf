#include "avvio.h"

#include "configurazione.h"
#include "motore_qml.h"
#include "versione.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include <cstdio>

Q_LOGGING_CATEGORY(logAvvio, "ondalia.avvio")

int ondalia_avvia(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--versione") == 0) {
            std::printf("Ondalia %s\n", ondaliaVersione);
            return 0;
        }
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("ondalia"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ondalia"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(ondaliaVersione));

    QStringList avvisi;
    const Configurazione configurazione = Configurazione::carica(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QProcessEnvironment::systemEnvironment(), &avvisi);
    for (const QString &a : avvisi)
        qCWarning(logAvvio).noquote() << a;
    qCInfo(logAvvio).noquote() << "server musica:" << configurazione.baseMusica;

    QQmlApplicationEngine engine;
    preparaMotoreQml(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Ondalia/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
