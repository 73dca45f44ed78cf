// The runner as a user starts it: a copy of the executable in a folder of its
// own, with or without data/app.so beside it, and a runtime folder per test
// so that copies of different tests never meet.
#include "attese.h"
#include "bus_privato.h"
#include "file_audio_di_prova.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Esecuzione
{
    int codice;
    QByteArray uscita;
    QByteArray errori;
};

// Starts the runner with the diagnostic lines that the tests read.
std::unique_ptr<QProcess> lancia(const QString &cartella, const QString &runtime, const QStringList &argomenti,
                                 QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
{
    auto p = std::make_unique<QProcess>();
    ambiente.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    ambiente.insert(u"QT_LOGGING_RULES"_s, u"ondalia.runner.info=true\nondalia.avvio.info=true"_s);
    ambiente.remove(u"ONDALIA_IMPELLER"_s);
    p->setProcessEnvironment(ambiente);
    p->start(QDir(cartella).filePath(u"ondalia"_s), argomenti);
    return p;
}

Esecuzione finisce(QProcess &p)
{
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString installa(const QTemporaryDir &dir, bool conLibreria)
{
    const QString eseguibile = dir.filePath(u"ondalia"_s);
    EXPECT_TRUE(QFile::copy(QStringLiteral(ONDALIA_ESEGUIBILE), eseguibile));
    QDir(dir.path()).mkdir(u"data"_s);
    if (conLibreria) {
        EXPECT_TRUE(QFile::link(QStringLiteral(ONDALIA_LIBRERIA), dir.filePath(u"data/app.so"_s)));
    }
    return dir.path();
}

// A copy that keeps running: its standard error is gathered while waiting.
class Copia
{
public:
    Copia(const QString &cartella, const QString &runtime, const QStringList &argomenti = {},
          QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment())
        : _p(lancia(cartella, runtime, argomenti, std::move(ambiente)))
    {
        QObject::connect(_p.get(), &QProcess::readyReadStandardError, [this] { _errori += _p->readAllStandardError(); });
    }
    ~Copia()
    {
        if (_p->state() != QProcess::NotRunning) {
            _p->kill();
            _p->waitForFinished();
        }
    }
    bool dice(const QByteArray &testo)
    {
        const bool detto = prova::aspettaFinche([&] { return _errori.contains(testo); }, 30s);
        EXPECT_TRUE(detto) << "atteso «" << testo.constData() << "», scritto:\n" << _errori.constData();
        return detto;
    }
    QProcess &processo() { return *_p; }
    const QByteArray &errori() const { return _errori; }

private:
    std::unique_ptr<QProcess> _p;
    QByteArray _errori;
};

TEST(Runner, SenzaLibreriaEsceConUno)
{
    QTemporaryDir dir, runtime;
    auto p = lancia(installa(dir, false), runtime.path(), {});
    const auto e = finisce(*p);
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains("data/app.so")) << e.errori.constData();
}

TEST(Runner, LibreriaDanneggiataEsceConUno)
{
    QTemporaryDir dir, runtime;
    const QString cartella = installa(dir, false);
    QFile finta(dir.filePath(u"data/app.so"_s));
    ASSERT_TRUE(finta.open(QIODevice::WriteOnly));
    finta.write("non una libreria");
    finta.close();
    auto p = lancia(cartella, runtime.path(), {});
    const auto e = finisce(*p);
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.errori.contains("app.so")) << e.errori.constData();
}

TEST(Runner, CaricaLaLibreriaEPassaGliArgomenti)
{
    QTemporaryDir dir, runtime;
    auto p = lancia(installa(dir, true), runtime.path(), {u"--versione"_s});
    const auto e = finisce(*p);
    EXPECT_EQ(e.codice, 0) << e.errori.constData();
    EXPECT_TRUE(e.uscita.startsWith("Ondalia ")) << e.uscita.constData();
}

// The window appears with its first frame, sized and centred by the app for
// the screen (offscreen: 800 × 800, so 720 × 692), drawn by the processor
// there; closing it (here through SIGTERM, as when the session ends) ends
// the program with 0.
TEST(Runner, MostraLaFinestraEChiudendolaEsceConZero)
{
    QTemporaryDir dir, runtime;
    Copia copia(installa(dir, true), runtime.path());
    ASSERT_TRUE(copia.dice("primo fotogramma: 720×692 a (40, 54), rapporto pixel 1, renderer software"));
    copia.processo().terminate();
    const auto e = finisce(copia.processo());
    EXPECT_EQ(e.codice, 0) << copia.errori().constData();
}

TEST(Runner, UnaSecondaCopiaPassaGliArgomentiAllaPrimaEEsce)
{
    QTemporaryDir dir, runtime;
    const QString cartella = installa(dir, true);
    Copia prima(cartella, runtime.path());
    ASSERT_TRUE(prima.dice("primo fotogramma"));

    auto seconda = lancia(cartella, runtime.path(), {u"uno"_s, u"due parole"_s, u"città"_s});
    const auto e = finisce(*seconda);
    EXPECT_EQ(e.codice, 0) << e.errori.constData();
    EXPECT_FALSE(e.errori.contains("primo fotogramma")) << e.errori.constData();

    EXPECT_TRUE(prima.dice("finestra in primo piano"));
    EXPECT_TRUE(prima.dice("argomenti da un'altra copia: uno due parole città"));
    EXPECT_EQ(prima.processo().state(), QProcess::Running);
}

// A copy that crashed leaves its socket behind; the next start must not
// take it for a running copy.
TEST(Runner, DopoUnaCopiaCadutaLaProssimaParte)
{
    QTemporaryDir dir, runtime;
    const QString cartella = installa(dir, true);
    {
        Copia caduta(cartella, runtime.path());
        ASSERT_TRUE(caduta.dice("primo fotogramma"));
        caduta.processo().kill();
        ASSERT_TRUE(caduta.processo().waitForFinished());
    }
    ASSERT_TRUE(QFile::exists(runtime.filePath(u"Ondalia-istanza-unica"_s)));
    Copia nuova(cartella, runtime.path());
    EXPECT_TRUE(nuova.dice("primo fotogramma"));
}

// Two files opened from a file manager while the program runs: the second
// start hands them over (relative to where it was started) and the first
// window plays them as its queue, as its media controls on the session bus
// show. The audio goes to ALSA's null device: no sound card here.
TEST(Runner, DueFileAUnaSecondaCopiaSuonanoNellaPrima)
{
    QTemporaryDir dir, runtime, musica;
    prova::BusPrivato bus;
    QFile alsa(musica.filePath(u"alsa.conf"_s));
    ASSERT_TRUE(alsa.open(QIODevice::WriteOnly));
    alsa.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n");
    alsa.close();
    QProcessEnvironment ambiente = bus.ambiente();
    ambiente.insert(u"ALSA_CONFIG_PATH"_s, alsa.fileName());
    for (const auto &[file, titolo] : {std::pair(u"a/1 uno.flac"_s, u"Uno"_s), std::pair(u"a/2 due.flac"_s, u"Due"_s)}) {
        prova::TagDiProva tag;
        tag.titolo = titolo;
        tag.secondi = 60;
        ASSERT_TRUE(prova::creaFileAudio(musica.filePath(file), tag));
    }

    const QString cartella = installa(dir, true);
    Copia prima(cartella, runtime.path(), {}, ambiente);
    ASSERT_TRUE(prima.dice("primo fotogramma"));
    const auto playerctl = [&](const QStringList &argomenti) {
        return bus.esegui(u"playerctl"_s, QStringList{u"--player=ondalia"_s} + argomenti);
    };
    EXPECT_EQ(playerctl({u"status"_s}), u"Stopped");

    QProcess seconda;
    QProcessEnvironment ambienteSeconda = ambiente;
    ambienteSeconda.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    seconda.setProcessEnvironment(ambienteSeconda);
    seconda.setWorkingDirectory(musica.filePath(u"a"_s));
    seconda.start(QDir(cartella).filePath(u"ondalia"_s), {u"1 uno.flac"_s, u"2 due.flac"_s});
    const auto e = finisce(seconda);
    EXPECT_EQ(e.codice, 0) << e.errori.constData();

    EXPECT_TRUE(prima.dice("argomenti da un'altra copia: " + musica.filePath(u"a/1 uno.flac"_s).toUtf8()));
    EXPECT_TRUE(prova::aspettaFinche([&] { return playerctl({u"status"_s}) == u"Playing"; }, 30s))
        << prima.errori().constData();
    EXPECT_EQ(playerctl({u"metadata"_s, u"title"_s}), u"Uno");
    playerctl({u"next"_s});
    EXPECT_TRUE(prova::aspettaFinche([&] { return playerctl({u"metadata"_s, u"title"_s}) == u"Due"; }, 10s));
    EXPECT_TRUE(prova::aspettaFinche([&] { return playerctl({u"status"_s}) == u"Playing"; }, 10s));
    EXPECT_EQ(prima.processo().state(), QProcess::Running);
}

} // namespace
