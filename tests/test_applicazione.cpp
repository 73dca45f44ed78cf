// The program as it starts: the composition root's services behind the real
// QML root in a window, signing in against ondalia-server; and the close path.
#include "applicazione.h"
#include "asincrono/prossimo_segnale.h"
#include "chiusura.h"
#include "guscio/sezioni.h"
#include "sistema/tasti_tv.h"
#include "tv/frecce_tv.h"

#include "attese.h"
#include "programma_di_prova.h"
#include "server_di_prova.h"

#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::aspettaFinche;
using prova::ServerDiProva;
using namespace std::chrono_literals;

namespace {

// The first item below `radice` whose text property holds `testo`.
QQuickItem *conTesto(QQuickItem *radice, const QString &testo)
{
    if (radice->isVisible() && radice->property("text").toString().contains(testo))
        return radice;
    for (QQuickItem *figlio : radice->childItems())
        if (QQuickItem *trovato = conTesto(figlio, testo))
            return trovato;
    return nullptr;
}

QStringList avvisiQml;

void raccogli(QtMsgType, const QMessageLogContext &, const QString &testo)
{
    if (testo.contains(u"qrc:/"_s))
        avvisiQml.append(testo);
}

// With a stored session the program loads the library by itself and plays.
TEST(Applicazione, ConUnaSessioneSalvataCaricaESuona)
{
    ServerDiProva server;
    QTemporaryDir dir;
    QNetworkAccessManager http;
    QQuickWindow finestra;
    finestra.resize(900, 700);
    Applicazione *app = prova::avviaProgramma(server, dir, http, finestra, true).app;
    ASSERT_TRUE(app);
    ASSERT_TRUE(aspettaFinche([&] { return app->avvio().pronta(); }, 15s));
    EXPECT_TRUE(conTesto(finestra.contentItem(), u"Nuova playlist"_s));

    app->lettore().riproduci(app->stato().libreria()->brani.mid(0, 2));
    EXPECT_TRUE(aspettaFinche([&] { return app->lettore().staSuonando() && app->lettore().secondi() > 0.2; }, 10s));
    // Each change of track reaches the radio through the offline window's hook.
    EXPECT_TRUE(app->radio().idRecenti().contains(app->stato().libreria()->brani.first()->id));
    // Downloads for offline play and the library cache come from the same services.
    EXPECT_TRUE(app->archivio().esisteLibreria() || aspettaFinche([&] { return app->archivio().esisteLibreria(); }));
}

TEST(Applicazione, DallaSchermataDiAccessoAllaLibreria)
{
    avvisiQml.clear();
    const QtMessageHandler prima = qInstallMessageHandler(raccogli);
    ServerDiProva server;
    QTemporaryDir dir;
    QNetworkAccessManager http;
    QQuickWindow finestra;
    finestra.resize(900, 700);
    Applicazione *app = prova::avviaProgramma(server, dir, http, finestra, false).app;
    ASSERT_TRUE(app);
    ASSERT_TRUE(aspettaFinche([&] { return conTesto(finestra.contentItem(), u"il tuo account Orbila"_s); }));

    ModuloCredenziali &modulo = *app->accesso().credenziali();
    modulo.setUtente(ServerDiProva::utente());
    modulo.setPassword(ServerDiProva::password());
    modulo.entraDaQml();
    ASSERT_TRUE(aspettaFinche([&] { return conTesto(finestra.contentItem(), u"Nuova playlist"_s); }, 15s));
    EXPECT_TRUE(conTesto(finestra.contentItem(), ServerDiProva::utente()));

    // Asking for another account comes back straight to the form.
    app->avvio().esciDaQml(true);
    EXPECT_TRUE(aspettaFinche([&] { return conTesto(finestra.contentItem(), u"password dell'altro account"_s); }));
    EXPECT_EQ(modulo.utente(), u"") << "a fresh form";
    qInstallMessageHandler(prima);
    EXPECT_TRUE(avvisiQml.isEmpty()) << avvisiQml.join(u'\n').toStdString();
}

// The first visible item below `radice` with that object name.
QQuickItem *perNome(QQuickItem *radice, const QString &nome)
{
    if (radice->isVisible() && radice->objectName() == nome)
        return radice;
    for (QQuickItem *figlio : radice->childItems())
        if (QQuickItem *trovato = perNome(figlio, nome))
            return trovato;
    return nullptr;
}

bool premi(QQuickWindow &finestra, const QString &nome)
{
    QQuickItem *voce = nullptr;
    if (!aspettaFinche([&] { return (voce = perNome(finestra.contentItem(), nome)) != nullptr; }))
        return false;
    // Past the entrance animation of a dialog.
    aspettaFinche([] { return false; }, 400ms);
    QTest::mouseClick(&finestra, Qt::LeftButton, {}, voce->mapToScene(QPointF(voce->width() / 2, voce->height() / 2)).toPoint());
    return true;
}

// In a narrow window the library page's gear leads out of the account, once
// the user confirmed, and back to the form for another one.
TEST(Applicazione, StrettaEsceDallaPaginaLibreriaDopoLaConferma)
{
    ServerDiProva server;
    QTemporaryDir dir;
    QNetworkAccessManager http;
    QQuickWindow finestra;
    finestra.resize(400, 800);
    QProcessEnvironment ambiente;
    ambiente.insert(u"ONDALIA_TELEFONO"_s, u"1"_s);
    Applicazione *app = prova::avviaProgramma(server, dir, http, finestra, true, ambiente).app;
    ASSERT_TRUE(app);
    ASSERT_TRUE(aspettaFinche([&] { return app->avvio().pronta(); }, 15s));
    emit app->ganciGuscio().sezioneRichiesta(sezioni::paginaLibreria);
    ASSERT_TRUE(premi(finestra, u"impostazioniLibreria"_s));
    ASSERT_TRUE(premi(finestra, u"altroAccount"_s));
    ASSERT_TRUE(aspettaFinche([&] { return conTesto(finestra.contentItem(), u"Entrare con un altro account?"_s); }));
    EXPECT_TRUE(app->avvio().pronta()) << "nothing happens before the answer";
    ASSERT_TRUE(premi(finestra, u"conferma"_s));
    EXPECT_TRUE(aspettaFinche([&] { return conTesto(finestra.contentItem(), u"password dell'altro account"_s); }));
    EXPECT_FALSE(app->avvio().pronta());
}

QCoro::Task<> maiFinita(QObject *contesto)
{
    co_await asincrono::prossimoSegnale(contesto, &QObject::objectNameChanged);
}

TEST(Chiusura, AspettaLaPresenzaAlPiuFinoAlLimite)
{
    QObject blocco;
    for (const bool appesa : {false, true}) {
        QWindow finestra;
        finestra.show();
        new Chiusura(finestra, [&]() -> QCoro::Task<> {
            if (appesa)
                return maiFinita(&blocco);
            return []() -> QCoro::Task<> { co_return; }();
        }, 300ms);
        finestra.close();
        EXPECT_TRUE(finestra.isVisible()) << "held while stopping";
        if (appesa) {
            aspettaFinche([] { return false; }, 150ms);
            EXPECT_TRUE(finestra.isVisible()) << "still stopping";
        }
        EXPECT_TRUE(aspettaFinche([&] { return !finestra.isVisible(); }, 2s)) << appesa;
    }
    blocco.setObjectName(u"fine"_s); // the stop that never came ends now
    aspettaFinche([] { return false; }, 50ms);
}

TEST(TastiTv, LeFrecceSenzaFuocoVannoAlPrimoControllo)
{
    QQuickWindow finestra;
    finestra.resize(200, 200);
    auto *radice = new QQuickItem(finestra.contentItem()); // the root view holds the focus at start
    auto *primo = new QQuickItem(radice);
    auto *secondo = new QQuickItem(radice);
    radice->setFocus(true);
    primo->setActiveFocusOnTab(true);
    secondo->setActiveFocusOnTab(true);
    primo->setSize({50, 20});
    secondo->setSize({50, 20});
    secondo->setY(100);
    std::function<void(const QString &)> registro;
    FrecceTv frecce(registro);
    new TastiTv(finestra, frecce);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));

    QTest::keyClick(&finestra, Qt::Key_A);
    EXPECT_FALSE(primo->hasActiveFocus()) << "other keys pass on";
    QTest::keyClick(&finestra, Qt::Key_Down);
    EXPECT_TRUE(primo->hasActiveFocus());
    secondo->forceActiveFocus();
    QTest::keyClick(&finestra, Qt::Key_Down);
    EXPECT_TRUE(secondo->hasActiveFocus()) << "a control with the focus keeps it";
    secondo->setVisible(false);
    QTest::keyClick(&finestra, Qt::Key_Return);
    EXPECT_TRUE(primo->hasActiveFocus()) << "a hidden control is no place to be";
}

} // namespace
