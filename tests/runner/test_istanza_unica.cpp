// Two copies in one process, each with its own lock and socket, on a real
// runtime folder: the first hears the second, and no peer can wedge it.
#include "attese.h"
#include "consegna.h"
#include "istanza_unica.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class IstanzaUnicaTest : public ::testing::Test
{
protected:
    QTemporaryDir runtime;
    IstanzaUnica prima{runtime.path()};
    QSignalSpy ricevuti{&prima, &IstanzaUnica::argomentiRicevuti};

    // A peer of our own making, for what a later copy would never send.
    std::unique_ptr<QLocalSocket> peer()
    {
        auto s = std::make_unique<QLocalSocket>();
        s->connectToServer(prima.percorsoSocket());
        EXPECT_TRUE(s->waitForConnected(5000));
        return s;
    }
    bool consegnaUnaSeconda(const QStringList &argomenti)
    {
        IstanzaUnica seconda(runtime.path());
        EXPECT_FALSE(seconda.prendi());
        return seconda.consegna(argomenti, 5s);
    }
    static bool chiusoDalServer(QLocalSocket &s)
    {
        return prova::aspettaFinche([&] { return s.state() == QLocalSocket::UnconnectedState; });
    }
};

TEST_F(IstanzaUnicaTest, LaSecondaCopiaConsegnaAllaPrima)
{
    ASSERT_TRUE(prima.prendi());
    const QStringList argomenti = {u"uno"_s, u"città"_s};
    ASSERT_TRUE(consegnaUnaSeconda(argomenti));
    ASSERT_TRUE(prova::aspettaFinche([&] { return ricevuti.size() == 1; }));
    EXPECT_EQ(ricevuti.at(0).at(0).toStringList(), argomenti);
}

// A copy that took the lock but does not listen yet is still running: a
// later copy must not take over (two copies would then run).
TEST_F(IstanzaUnicaTest, FinoACheLaPrimaViveNessunAltraPrende)
{
    ASSERT_TRUE(prima.prendi());
    QFile::remove(prima.percorsoSocket());
    IstanzaUnica seconda(runtime.path());
    EXPECT_FALSE(seconda.prendi());
    EXPECT_FALSE(seconda.consegna({u"uno"_s}, 100ms));
}

// What a crashed copy leaves: a socket file nobody listens on, no lock held.
TEST_F(IstanzaUnicaTest, UnSocketRimastoNonFermaLaPrima)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un indirizzo = {};
    indirizzo.sun_family = AF_UNIX;
    const QByteArray percorso = QFile::encodeName(prima.percorsoSocket());
    std::memcpy(indirizzo.sun_path, percorso.constData(), size_t(percorso.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&indirizzo), sizeof(indirizzo)), 0);
    ::close(fd);

    ASSERT_TRUE(prima.prendi());
    ASSERT_TRUE(consegnaUnaSeconda({u"dopo"_s}));
    EXPECT_TRUE(prova::aspettaFinche([&] { return ricevuti.size() == 1; }));
}

TEST_F(IstanzaUnicaTest, UnMessaggioAPezziArriva)
{
    ASSERT_TRUE(prima.prendi());
    const QByteArray riga = consegna::codifica({u"a pezzi"_s});
    auto s = peer();
    s->write(riga.first(5));
    ASSERT_TRUE(s->waitForBytesWritten(5000));
    prova::aspettaFinche([] { return false; }, 50ms);
    s->write(riga.sliced(5));
    ASSERT_TRUE(s->waitForBytesWritten(5000));
    ASSERT_TRUE(prova::aspettaFinche([&] { return ricevuti.size() == 1; }));
    EXPECT_EQ(ricevuti.at(0).at(0).toStringList(), QStringList{u"a pezzi"_s});
}

// Garbage, an endless line or silence: the peer is dropped, nothing is
// raised, and the copy still hears the next one.
TEST_F(IstanzaUnicaTest, UnPeerMaleducatoVieneLasciato)
{
    prima.impostaAttesa(200ms);
    ASSERT_TRUE(prima.prendi());

    auto sporco = peer();
    sporco->write("non json\n");
    auto infinito = peer();
    infinito->write(QByteArray(consegna::lunghezzaMassima + 1, 'a'));
    auto muto = peer();

    // The silent one is still connected while another copy gets through.
    ASSERT_TRUE(consegnaUnaSeconda({u"avanti"_s}));
    ASSERT_TRUE(prova::aspettaFinche([&] { return ricevuti.size() == 1; }));
    EXPECT_EQ(ricevuti.at(0).at(0).toStringList(), QStringList{u"avanti"_s});

    EXPECT_TRUE(chiusoDalServer(*sporco));
    EXPECT_TRUE(chiusoDalServer(*infinito));
    EXPECT_TRUE(chiusoDalServer(*muto));
    EXPECT_EQ(ricevuti.size(), 1);
}

} // namespace
