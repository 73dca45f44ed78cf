// The runner's window and the app's view inside it, in this process.
#include "attese.h"
#include "finestra.h"
#include "motore_qml.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Finestra, NascostaDoveDeveEssereFinoAlContenuto)
{
    // The window has its place, size and title while still hidden, so showing it later has nothing
    // to move.
    const auto finestra = creaFinestra();
    EXPECT_EQ(finestra->geometry(), QRect(10, 10, 1280, 720));
    EXPECT_EQ(finestra->title(), u"ondalia"_s);
    EXPECT_FALSE(finestra->isVisible());

    // Attached before the window is shown, so that the first frame cannot be missed.
    QSignalSpy fotogrammi(finestra.get(), &QQuickWindow::frameSwapped);
    mostraFinestra(finestra.get());
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(prova::aspettaFinche([&] { return !fotogrammi.isEmpty(); }));
    EXPECT_EQ(finestra->geometry(), QRect(10, 10, 1280, 720));
}

TEST(Finestra, InPrimoPianoTornaDaRidottaComeEra)
{
    const auto finestra = creaFinestra();
    mostraFinestra(finestra.get());
    // Minimised and maximised together: coming back to the front must remove the first state and
    // keep the second.
    finestra->setWindowStates(Qt::WindowMinimized | Qt::WindowMaximized);
    // Lets the change of state arrive before the next call acts on it.
    QCoreApplication::processEvents();
    portaInPrimoPiano(finestra.get());
    QCoreApplication::processEvents();
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->windowStates(), Qt::WindowMaximized);
}

TEST(VistaFinestra, LaRadiceRiempieLaFinestraESegueLeSueMisure)
{
    const auto finestra = creaFinestra();
    auto *vista = new VistaFinestra(finestra.get());
    ASSERT_TRUE(vista->carica(QUrl(u"qrc:/Ondalia/qml/Main.qml"_s)));
    const QList<QQuickItem *> figli = finestra->contentItem()->childItems();
    ASSERT_EQ(figli.size(), 1);
    QQuickItem *radice = figli.first();
    EXPECT_EQ(radice->size(), QSizeF(1280, 720));
    // No events are processed between the resize and the check, so the root has to follow the
    // window at once.
    finestra->resize(400, 820);
    EXPECT_EQ(radice->size(), QSizeF(400, 820));
}

TEST(VistaFinestra, UnaRadiceCheNonEUnItemNonParte)
{
    QTemporaryDir dir;
    // Two ways to fail: the first file is valid but its root is not a visual item, the second does
    // not parse because width has no value.
    const struct
    {
        const char *nome;
        QByteArray qml;
    } casi[] = {
        {"NonItem.qml", "import QtQml\nQtObject {}\n"},
        {"Rotta.qml", "import QtQuick\nItem { width: \n"},
    };
    for (const auto &c : casi) {
        QFile file(dir.filePath(QString::fromLatin1(c.nome)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.qml);
        // Closing writes the buffered text to disk before the view loads the file.
        file.close();
        // A new window for each case, so a child item found below can only come from this load.
        const auto finestra = creaFinestra();
        auto *vista = new VistaFinestra(finestra.get());
        EXPECT_FALSE(vista->carica(QUrl::fromLocalFile(file.fileName()))) << c.nome;
        EXPECT_TRUE(finestra->contentItem()->childItems().isEmpty()) << c.nome;
    }
}

} // namespace
