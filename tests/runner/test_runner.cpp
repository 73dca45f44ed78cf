// The runner as a user starts it: a copy of the executable in a folder of its
// own, with or without data/app.so beside it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Esecuzione
{
    int codice;
    QByteArray uscita;
    QByteArray errori;
};

Esecuzione avvia(const QString &cartella, const QStringList &argomenti)
{
    QProcess p;
    p.start(QDir(cartella).filePath(u"ondalia"_s), argomenti);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString installa(const QTemporaryDir &dir)
{
    const QString eseguibile = dir.filePath(u"ondalia"_s);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ONDALIA_ESEGUIBILE), eseguibile));
    QDir(dir.path()).mkdir(u"data"_s);
    return dir.path();
}

TEST(Runner, SenzaLibreriaEsceConUno)
{
    QTemporaryDir dir;
    const auto e = avvia(installa(dir), {});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains("data/app.so")) << e.errori.constData();
}

TEST(Runner, LibreriaDanneggiataEsceConUno)
{
    QTemporaryDir dir;
    const QString cartella = installa(dir);
    QFile finta(dir.filePath(u"data/app.so"_s));
    ASSERT_TRUE(finta.open(QIODevice::WriteOnly));
    finta.write("non una libreria");
    finta.close();
    const auto e = avvia(cartella, {});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains("app.so")) << e.errori.constData();
}

TEST(Runner, CaricaLaLibreriaEPassaGliArgomenti)
{
    QTemporaryDir dir;
    const QString cartella = installa(dir);
    ASSERT_TRUE(QFile::link(QStringLiteral(ONDALIA_LIBRERIA), dir.filePath(u"data/app.so"_s)));
    const auto e = avvia(cartella, {u"--versione"_s});
    EXPECT_EQ(e.codice, 0) << e.errori.constData();
    EXPECT_TRUE(e.uscita.startsWith("Ondalia ")) << e.uscita.constData();
}

} // namespace
