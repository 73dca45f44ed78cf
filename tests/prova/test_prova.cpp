// The self-test run inside the real program: the composition root's
// services, the QML root in a window, a session on ondalia-server.
#include "applicazione.h"
#include "motore_qml.h"
#include "perf/misura.h"
#include "prova/passi_prova.h"
#include "prova/prova.h"

#include "attese.h"
#include "programma_di_prova.h"
#include "server_di_prova.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;

namespace {

// Short pauses, so that a whole run fits well within the 30 s that `esegui` allows. The library is
// polled every 20 ms up to 500 times, which gives the 10 s noted below.
TempiProva tempiBrevi()
{
    TempiProva t;
    t.controllo = 20ms;
    t.tentativi = 500; // 10 s for the library
    t.dopoPronta = 0ms;
    t.sezione = 50ms;
    t.coda = 300ms;
    t.primaFoto = 0ms;
    return t;
}

// The program signed in on a fresh server, its library shown.
class ProgrammaConSessione : public ::testing::Test
{
protected:
    void SetUp() override
    {
        finestra.resize(640, 480);
        // As in a self-test run: no device presence.
        QProcessEnvironment ambiente;
        // The same folder that `esegui` hands to `Prova` and reads the report from.
        ambiente.insert(u"ONDALIA_PROVA"_s, cartella());
        const prova::Programma programma = prova::avviaProgramma(server, dir, http, finestra, true, ambiente);
        app = programma.app;
        vista = programma.vista;
        ASSERT_TRUE(app);
    }

    // Runs the steps to their end; the report's lines.
    QStringList esegui(const QString &passi)
    {
        // Each call builds a new `Prova` on the same running program, so a test can run steps
        // several times and look at the state in between.
        Prova prova(ServiziProva{finestra, app->stato(), app->lettore(), app->ganciGuscio(),
                                 Sso(server.url(), http), app->tracciaProva(), {}, {}},
                    cartella(), passiProva::leggiPassi(passi), {}, tempiBrevi());
        // The run has to end before the report is read and before the local `Prova` goes out of
        // scope.
        aspetta(prova.esegui(), 30s);
        QFile registro(QDir(cartella()).filePath(u"prova.log"_s));
        // Without a report the list is empty, which the callers' size and index checks catch
        // before they read any line.
        if (!registro.open(QIODevice::ReadOnly))
            return {};
        // Empty parts are kept, so the newline that ends the report leaves one empty string at the
        // end of the list.
        return QString::fromUtf8(registro.readAll()).split(u'\n');
    }

    QString cartella() const { return dir.filePath(u"prova"_s); }

    // Members are destroyed in reverse order: the window goes first, while the network manager,
    // the folder and the server still exist.
    ServerDiProva server;
    QTemporaryDir dir;
    QNetworkAccessManager http;
    QQuickWindow finestra;
    VistaFinestra *vista = nullptr;
    Applicazione *app = nullptr;
};

// Depth-first search through the visual tree, starting with `radice` itself, which must not be
// null. `isVisible` also accounts for hidden ancestors, so when several pages hold items of the
// same name only one on show can match. Returns null when there is none.
QQuickItem *conNome(QQuickItem *radice, const QString &nome)
{
    if (radice->objectName() == nome && radice->isVisible())
        return radice;
    for (QQuickItem *figlio : radice->childItems())
        if (QQuickItem *trovato = conNome(figlio, nome))
            return trovato;
    return nullptr;
}

} // namespace

TEST_F(ProgrammaConSessione, UnaFotoDopoUnAttesa)
{
    // An old report is replaced.
    QDir().mkpath(cartella());
    QFile vecchio(QDir(cartella()).filePath(u"prova.log"_s));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\n");
    vecchio.close();

    const QStringList righe = esegui(u"attesa-500,foto-start"_s);
    // Four lines, from "inizio" to "fine", plus the empty string after the last newline.
    ASSERT_EQ(righe.size(), 5) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe[0].startsWith(u"inizio 20"_s)) << righe[0].toStdString();
    EXPECT_EQ(righe.mid(1), QStringList({u"ok attesa-500"_s, u"ok foto-start"_s, u"fine"_s, {}}));
    EXPECT_TRUE(app->avvio().pronta()) << "it waited for the library";

    const QImage foto(QDir(cartella()).filePath(u"start.png"_s));
    ASSERT_FALSE(foto.isNull());
    // The picture is in device pixels: at a ratio of 2 the 640x480 window gives 1280x960.
    EXPECT_EQ(foto.size(), finestra.size() * finestra.devicePixelRatio()) << "the whole window";
    EXPECT_FALSE(app->tracciaProva()) << "the trace slot is emptied at the end";
}

TEST_F(ProgrammaConSessione, SezioneCodaAccessoEPassiSbagliati)
{
    // The queue is filled from the library, so the library has to be there before `riproduci`.
    ASSERT_TRUE(aspettaFinche([&] { return app->avvio().pronta(); }, 15s));
    QSignalSpy sezioni(&app->ganciGuscio(), &GanciGuscio::sezioneRichiesta);
    app->lettore().riproduci(app->stato().libreria()->brani);
    // The engine's playlist fills later than the call. "coda-sposta" needs an entry three after
    // the current one, and four entries are the fewest that have it.
    ASSERT_TRUE(aspettaFinche([&] { return app->lettore().playlistMpv().size() == 4; }, 10s));

    const QStringList righe = esegui(u"2,coda-sposta,accesso-sbagliato,attesa-mezzo,boh"_s);
    const QString testo = righe.join(u'\n');

    ASSERT_EQ(sezioni.size(), 1);
    EXPECT_EQ(sezioni[0][0].toInt(), 2);
    EXPECT_TRUE(QFile::exists(QDir(cartella()).filePath(u"sezione-2.png"_s)));

    // The entry three after the current one comes right after it, in the
    // queue and in the engine alike.
    QStringList ids;
    // Cut to six characters, as the report's lines show them.
    for (const BranoRef &b : app->stato().libreria()->brani)
        ids.append(b->id.left(6));
    const QString prima = ids.join(u' ');
    // With the first track current, the order 0 1 2 3 becomes 0 3 1 2.
    const QString dopo = QStringList{ids[0], ids[3], ids[1], ids[2]}.join(u' ');
    // `indexOf` gives -1 for a missing line, so the sum is 0 and the assertion below stops the
    // test. Otherwise it is the index of the first line written by "coda-sposta".
    const qsizetype inizio = righe.indexOf(u"ok 2"_s) + 1;
    ASSERT_GT(inizio, 0) << testo.toStdString();
    EXPECT_EQ(righe.mid(inizio, 6),
              QStringList({u"prima  coda: "_s + prima, u"prima  mpv : "_s + prima, u"dopo   coda: "_s + dopo,
                           u"dopo   mpv : "_s + dopo, u"uguali: true"_s, u"ok coda-sposta"_s}))
        << testo.toStdString();

    // The refused sign-in is the expected outcome, so the step still ends with an "ok" line.
    const qsizetype accesso = righe.indexOf(u"accesso: rifiutato come previsto -> Nome utente o password non corretti."_s);
    ASSERT_GE(accesso, 0) << testo.toStdString();
    EXPECT_EQ(righe[accesso + 1], u"ok accesso-sbagliato"_s);
    // A failing step is reported with its error and the run goes on.
    const qsizetype errore = righe.indexOf(u"ERRORE attesa-mezzo: attesa senza un numero di millisecondi"_s);
    ASSERT_GE(errore, 0) << testo.toStdString();
    EXPECT_TRUE(righe[errore + 1].contains(u"runtime_error"_s)) << righe[errore + 1].toStdString();
    // A name that matches no known step is also reported as ok.
    EXPECT_EQ(righe[errore + 2], u"ok boh"_s);
    EXPECT_EQ(righe[errore + 3], u"fine"_s);
}

// "indietro" closes a page of the navigator around the focus, "chiudi" one of
// the outermost navigator.
TEST_F(ProgrammaConSessione, IndietroEChiudiTrovanoIlLoroNavigatore)
{
    QQmlComponent componente(&vista->motore());
    // The outer navigator opens an empty page and then one holding the inner navigator, which
    // opens two leaves. Both therefore start at depth 2, and the steps below can be told apart by
    // which depth drops.
    componente.setData(R"(
        import QtQuick
        import Ondalia
        Navigatore {
            width: 300; height: 300
            Component { id: vuota; Item {} }
            Component {
                id: conInterno
                Navigatore {
                    objectName: "interno"
                    Component { id: foglia; Item { objectName: "foglia"; activeFocusOnTab: true } }
                    Component.onCompleted: { apriIstantanea(foglia); apriIstantanea(foglia) }
                }
            }
            Component.onCompleted: { apriIstantanea(vuota); apriIstantanea(conInterno) }
        })",
                       QUrl(u"navigatori.qml"_s));
    auto *esterno = qobject_cast<QQuickItem *>(componente.create());
    ASSERT_TRUE(esterno) << componente.errorString().toStdString();
    // This sets only the visual parent, which the item needs to receive focus in the window. The
    // object has no owner, hence the `delete` at the end.
    esterno->setParentItem(finestra.contentItem());
    QQuickItem *interno = conNome(esterno, u"interno"_s);
    ASSERT_TRUE(interno);
    ASSERT_EQ(interno->property("depth").toInt(), 2);
    ASSERT_TRUE(aspettaFinche([&] { return conNome(interno, u"foglia"_s); }));
    // "indietro" starts from the focused item, so focus must be inside the inner navigator before
    // the run.
    conNome(interno, u"foglia"_s)->forceActiveFocus();

    esegui(u"indietro"_s);
    EXPECT_EQ(interno->property("depth").toInt(), 1);
    EXPECT_EQ(esterno->property("depth").toInt(), 2);
    // This closes the page that holds the inner navigator, so `interno` is not read from here on.
    esegui(u"chiudi"_s);
    EXPECT_EQ(esterno->property("depth").toInt(), 1);
    esegui(u"chiudi"_s);
    EXPECT_EQ(esterno->property("depth").toInt(), 1) << "the last page stays";
    delete esterno;
}

// Frame timing on a window that keeps drawing: the header over an old file,
// then lines of nine figures.
TEST(Misura, UnaRigaPerPeriodoMentreLaFinestraDisegna)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"fotogrammi.tsv"_s);
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\n");
    vecchio.close();

    QQuickWindow finestra;
    finestra.resize(200, 200);
    QProcessEnvironment ambiente;
    ambiente.insert(u"ONDALIA_PERF"_s, file);
    ambiente.insert(u"ONDALIA_PERF_MS"_s, u"50"_s);
    avviaMisura(finestra, ambiente);
    finestra.show();
    QTimer ridisegna;
    // `update` asks for another frame. At one request every 10 ms, a 50 ms period has frames to
    // measure.
    QObject::connect(&ridisegna, &QTimer::timeout, &finestra, &QQuickWindow::update);
    ridisegna.start(10);

    QStringList righe;
    // The file is read again from the start at every attempt, while it is still being written.
    // Waiting for a third line means that the second, checked below, is complete.
    EXPECT_TRUE(aspettaFinche([&] {
        QFile f(file);
        righe = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
        return righe.size() >= 3;
    }));
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe[0], perf::intestazione());
    const QStringList campi = righe[1].split(u'\t');
    ASSERT_EQ(campi.size(), 9) << righe[1].toStdString();
    EXPECT_EQ(campi[0].size(), 10);
    EXPECT_GT(campi[1].toInt(), 0);
    EXPECT_GT(campi[7].toInt(), 0) << "resident memory";

    // Nothing without the variable.
    QQuickWindow altra;
    avviaMisura(altra, QProcessEnvironment());
    // The measuring object is looked for among the window's direct children.
    for (QObject *figlio : altra.children())
        EXPECT_FALSE(dynamic_cast<MisuraFotogrammi *>(figlio));
}
