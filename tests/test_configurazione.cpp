/*
 * Checks how the settings are put together from built-in defaults, a JSON file in a given
 * directory and environment variables, with the later source winning for each key. Each case
 * builds its own temporary directory and process environment, calls `carica` and compares the
 * result with `predefinita()`. A value that is refused leaves the default in place and adds one
 * message to the optional list of warnings.
 */
#include "configurazione.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The file is flushed and closed when `f` goes out of scope, so `carica` can read it as soon as
// this returns. A failed `ASSERT_TRUE` leaves only this helper, not the calling test, and needs
// the void return type.
void scrivi(const QTemporaryDir &dir, const QByteArray &contenuto)
{
    QFile f(dir.filePath(QString::fromLatin1(Configurazione::nomeFile)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
}

TEST(Configurazione, PredefinitaSenzaFileNeVariabili)
{
    QTemporaryDir dir;
    QStringList avvisi;
    // An empty environment is passed instead of the system one, so variables set on the machine
    // running the tests can't change the result.
    const auto c = Configurazione::carica(dir.path(), QProcessEnvironment(), &avvisi);
    const auto p = Configurazione::predefinita();
    EXPECT_EQ(c.baseMusica, p.baseMusica);
    EXPECT_EQ(c.baseIdentita, p.baseIdentita);
    EXPECT_EQ(c.baseRilasci, p.baseRilasci);
    EXPECT_EQ(c.baseTesti, p.baseTesti);
    EXPECT_EQ(c.paginaProdotto, p.paginaProdotto);
    EXPECT_TRUE(avvisi.isEmpty());
}

TEST(Configurazione, FilePoiVariabiliSovrascrivonoChiavePerChiave)
{
    QTemporaryDir dir;
    scrivi(dir, R"({"serverMusica":"http://127.0.0.1:9000/","serverIdentita":"https://id.example.org",
                   "servizioTesti":"http://127.0.0.1:9001"})");
    QProcessEnvironment env;
    env.insert(u"ONDALIA_SERVER_MUSICA"_s, u"http://127.0.0.1:9100//"_s);
    env.insert(u"ONDALIA_SITO_RILASCI"_s, u"http://127.0.0.1:9200"_s);
    env.insert(u"ONDALIA_PAGINA_PRODOTTO"_s, u"https://ondalia.example.org/app"_s);

    const auto c = Configurazione::carica(dir.path(), env);
    EXPECT_EQ(c.baseMusica, u"http://127.0.0.1:9100");
    // Set only in the file, so variables for other keys must not reset it to the default.
    EXPECT_EQ(c.baseIdentita, u"https://id.example.org");
    EXPECT_EQ(c.baseRilasci, u"http://127.0.0.1:9200");
    EXPECT_EQ(c.baseTesti, u"http://127.0.0.1:9001");
    EXPECT_EQ(c.paginaProdotto, u"https://ondalia.example.org/app");
}

TEST(Configurazione, ValoriNonValidiSonoIgnoratiConUnAvviso)
{
    const QByteArray casi[] = {
        "non json", "[1,2]", R"({"serverMusica":42})", R"({"serverMusica":"ftp://x"})",
        R"({"serverMusica":"non un url"})", R"({"serverMusica":"/percorso"})",
        // The API's paths would land inside the query or the fragment.
        R"({"serverMusica":"http://127.0.0.1:8480/?chiave=1"})", R"({"serverMusica":"http://127.0.0.1:8480#api"})",
        R"({"serverMusica":"http://127.0.0.1:8480/?"})", R"({"serverMusica":"http://127.0.0.1:8480/#/"})"};
    for (const QByteArray &contenuto : casi) {
        // A new directory and list for each case, so the count of one below belongs to this
        // content alone.
        QTemporaryDir dir;
        scrivi(dir, contenuto);
        QStringList avvisi;
        const auto c = Configurazione::carica(dir.path(), QProcessEnvironment(), &avvisi);
        EXPECT_EQ(c.baseMusica, Configurazione::predefinita().baseMusica) << contenuto.constData();
        EXPECT_EQ(avvisi.size(), 1) << contenuto.constData();
    }

    QTemporaryDir dir;
    QProcessEnvironment env;
    // Variables pass the same check as the file: text that parses as a URL is still refused for
    // its scheme.
    env.insert(u"ONDALIA_SERVER_IDENTITA"_s, u"javascript:alert(1)"_s);
    QStringList avvisi;
    const auto c = Configurazione::carica(dir.path(), env, &avvisi);
    EXPECT_EQ(c.baseIdentita, Configurazione::predefinita().baseIdentita);
    EXPECT_EQ(avvisi.size(), 1);
}

// The release key is the public half of an Ed25519 pair: 32 bytes in
// base64; anything else leaves the project's own.
TEST(Configurazione, ChiaveDeiRilasci)
{
    QTemporaryDir dir;
    const QString predefinita = Configurazione::predefinita().chiaveRilasci;
    EXPECT_EQ(QByteArray::fromBase64(predefinita.toLatin1()).size(), 32);
    const QString altra = QString::fromLatin1(QByteArray(32, '\x07').toBase64());
    QProcessEnvironment ambiente;
    // The space and the newline around the key must be trimmed before it is compared or used.
    ambiente.insert(u"ONDALIA_CHIAVE_RILASCI"_s, u" "_s + altra + u"\n"_s);
    EXPECT_EQ(Configurazione::carica(dir.path(), ambiente).chiaveRilasci, altra);
    // The first value is good base64 but decodes to 31 bytes, so the decoded length has to be
    // checked as well as the encoding.
    for (const QString &cattiva : {QString::fromLatin1(QByteArray(31, '\x07').toBase64()), u"non-base64!"_s, QString()}) {
        QStringList avvisi;
        // `insert` replaces the value of the previous round.
        ambiente.insert(u"ONDALIA_CHIAVE_RILASCI"_s, cattiva);
        EXPECT_EQ(Configurazione::carica(dir.path(), ambiente, &avvisi).chiaveRilasci, predefinita) << cattiva.toStdString();
        EXPECT_EQ(avvisi.size(), 1);
    }
}

} // namespace
