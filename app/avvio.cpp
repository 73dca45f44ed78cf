#include "avvio.h"

#include "configurazione.h"
#include "motore_qml.h"
#include "versione.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(logAvvio, "ondalia.avvio")

int ondalia_avvia(AvvioOndalia *avvio)
{
    QGuiApplication::setApplicationVersion(QString::fromLatin1(ondaliaVersione));

    QStringList avvisi;
    const Configurazione configurazione = Configurazione::carica(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QProcessEnvironment::systemEnvironment(), &avvisi);
    for (const QString &a : avvisi)
        qCWarning(logAvvio).noquote() << a;
    qCInfo(logAvvio).noquote() << "server musica:" << configurazione.baseMusica;

    auto *vista = new VistaFinestra(avvio->finestra);
    if (!vista->carica(QUrl(QStringLiteral("qrc:/Ondalia/qml/Main.qml"))))
        return 1;

    // Nothing to do with them yet; the line shows that they arrived.
    avvio->altraCopia = [](const QStringList &argomenti) {
        qCInfo(logAvvio).noquote() << "argomenti da un'altra copia:" << argomenti.join(u' ');
    };
    return 0;
}

const char *ondalia_versione()
{
    return ondaliaVersione;
}
