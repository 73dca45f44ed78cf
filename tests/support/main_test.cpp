// One application object for the whole test run, offscreen, with every
// per-user folder pointed at a throw-away directory so that no test reads or
// writes the real profile.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir profilo;
    if (!profilo.isValid())
        return 2;
    const auto punta = [&](const char *variabile, const char *sotto) {
        const QString cartella = profilo.filePath(QString::fromLatin1(sotto));
        QDir().mkpath(cartella);
        qputenv(variabile, cartella.toUtf8());
    };
    punta("HOME", "home");
    punta("XDG_CONFIG_HOME", "config");
    punta("XDG_DATA_HOME", "data");
    punta("XDG_CACHE_HOME", "cache");

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("ondalia"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
