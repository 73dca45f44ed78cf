// scripts/screenshots writes into a folder of its own and never empties one
// it did not make.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

struct Esito
{
    int codice = -1;
    QString errori;
};

// From the repository's root, as the scripts expect; `timeout` ends the
// whole process group should a run start the program after all.
Esito esegui(const QStringList &comando)
{
    QProcess p;
    p.setWorkingDirectory(QStringLiteral(ONDALIA_SORGENTI));
    p.start(u"timeout"_s, QStringList{u"60"_s} + comando);
    if (!p.waitForFinished(90000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

bool scrivi(const QString &percorso)
{
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write("mio") == 3;
}

// prendi_cartella of scripts/cartella-foto, alone.
Esito prendi(const QString &cartella)
{
    return esegui({u"bash"_s, u"-c"_s, u". scripts/cartella-foto && prendi_cartella \"$1\""_s, u"_"_s, cartella});
}

} // namespace

TEST(ScriptFoto, CartellaAltruiRifiutataSenzaToccarla)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"Scrivania"_s);
    ASSERT_TRUE(scrivi(data + u"/mio.txt"_s));
    ASSERT_TRUE(scrivi(data + u"/foto-ondalia/altro.txt"_s));
    const Esito e = esegui({u"bash"_s, u"scripts/screenshots"_s, data});
    EXPECT_EQ(e.codice, 1) << e.errori.toStdString();
    EXPECT_TRUE(e.errori.contains(u"non è vuota"_s)) << e.errori.toStdString();
    EXPECT_TRUE(QFile::exists(data + u"/mio.txt"_s));
    EXPECT_TRUE(QFile::exists(data + u"/foto-ondalia/altro.txt"_s));
}

TEST(ScriptFoto, CartellaNuovaVuotaOFattaPrima)
{
    QTemporaryDir dir;
    const QString nuova = dir.filePath(u"nuova/foto-ondalia"_s);
    EXPECT_EQ(prendi(nuova).codice, 0);
    EXPECT_TRUE(QFile::exists(nuova + u"/.foto-ondalia"_s)) << "marked as the script's own";

    const QString vuota = dir.filePath(u"vuota"_s);
    ASSERT_TRUE(QDir().mkpath(vuota));
    EXPECT_EQ(prendi(vuota).codice, 0);

    // An earlier run's pictures go; what else is there stays.
    ASSERT_TRUE(scrivi(nuova + u"/largo/0.png"_s));
    ASSERT_TRUE(scrivi(nuova + u"/stretto/0.png"_s));
    ASSERT_TRUE(scrivi(nuova + u"/appunti.txt"_s));
    EXPECT_EQ(prendi(nuova).codice, 0);
    EXPECT_FALSE(QFile::exists(nuova + u"/largo"_s));
    EXPECT_FALSE(QFile::exists(nuova + u"/stretto"_s));
    EXPECT_TRUE(QFile::exists(nuova + u"/appunti.txt"_s));

    const QString file = dir.filePath(u"un-file"_s);
    ASSERT_TRUE(scrivi(file));
    EXPECT_EQ(prendi(file).codice, 1) << "a file is no folder";
    EXPECT_TRUE(QFile::exists(file));
}
