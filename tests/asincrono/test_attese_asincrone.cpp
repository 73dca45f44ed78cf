/*
 * Checks how a coroutine that waits on an object's signal, or on a pause, comes to its end: by the
 * signal, by its time limit, or by AttesaAnnullata when the object is destroyed. The tests start
 * the coroutine without awaiting it, so its body runs at once up to the wait, and the event loop
 * turned by aspettaFinche does the later resuming. The body notes its progress in a Diario that
 * belongs to the test and has to outlive it.
 */
#include "asincrono/prossimo_segnale.h"

#include "attese.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using prova::aspettaFinche;

namespace {

// What a waiting coroutine went through; `liberati` counts frames freed.
struct Diario
{
    int ripresi = 0;
    int annullati = 0;
    int liberati = 0;
    // Stays empty until a signal wait returns: true for a signal, false when the limit ran out. A
    // pause or a cancelled wait never fills it.
    std::optional<bool> arrivato;
};

// Braces and lambdas stay out of coroutine bodies (g++ 12): a constructor.
struct Testimone
{
    explicit Testimone(Diario &diario)
        : d(diario)
    {
    }
    ~Testimone() { ++d.liberati; }
    Diario &d;
};

enum class Attesa { segnale, segnaleConLimite, pausa };

QCoro::Task<> aspettaSu(QObject *oggetto, Attesa tipo, Diario &d)
{
    // Declared outside the try, so it is destroyed after the catch block has counted: once
    // liberati is 1, the other counts are final.
    Testimone t(d);
    // -1ms waits without a limit. The 60 s limit lies far beyond the 2 s the tests allow, so it
    // never ends a wait here.
    try {
        if (tipo == Attesa::pausa)
            co_await asincrono::pausa(oggetto, 20ms);
        else
            d.arrivato = co_await asincrono::prossimoSegnale(oggetto, &QObject::objectNameChanged,
                                                            tipo == Attesa::segnale ? -1ms : 60'000ms);
        ++d.ripresi;
    } catch (const asincrono::AttesaAnnullata &) {
        ++d.annullati;
        throw;
    }
}

// The condition never holds, so the loop turns for the whole 30 ms. That is longer than the 20 ms
// pause, so a timer left running or a second resumption would show in the counts.
void lasciaGirare()
{
    aspettaFinche([] { return false; }, 30ms);
}

class AttesaDiUnOggettoDistrutto : public testing::TestWithParam<Attesa>
{
};

TEST_P(AttesaDiUnOggettoDistrutto, RiprendeUnaVoltaAnnullataELiberaLaCoroutine)
{
    Diario d;
    auto *oggetto = new QObject();
    // The call returns at the first suspension, so the wait is already in place when the object is
    // deleted.
    aspettaSu(oggetto, GetParam(), d); // nobody awaits it
    delete oggetto;
    EXPECT_EQ(d.annullati, 0) << "never inside the destructor";
    EXPECT_TRUE(aspettaFinche([&] { return d.liberati == 1; }, 2s));
    lasciaGirare();
    EXPECT_EQ(d.annullati, 1);
    EXPECT_EQ(d.ripresi, 0);
    EXPECT_EQ(d.liberati, 1);
}

// The QPointer is null after the delete, and no event loop runs before the checks, so the
// cancellation has to happen within the call itself.
TEST_P(AttesaDiUnOggettoDistrutto, GiaDistruttoAnnullaSubito)
{
    Diario d;
    QPointer<QObject> andato(new QObject());
    delete andato.data();
    aspettaSu(andato.data(), GetParam(), d);
    EXPECT_EQ(d.annullati, 1);
    EXPECT_EQ(d.liberati, 1);
}

INSTANTIATE_TEST_SUITE_P(Tutte, AttesaDiUnOggettoDistrutto,
                         testing::Values(Attesa::segnale, Attesa::segnaleConLimite, Attesa::pausa));

// The first signal only queues the resumption. Destroying the object before the loop runs it must
// win, so the body gets the exception and not the value.
TEST(AttesaAsincrona, SegnaleArrivatoMaOggettoDistruttoPrimaDellaRipresaAnnulla)
{
    Diario d;
    auto *oggetto = new QObject();
    aspettaSu(oggetto, Attesa::segnale, d);
    oggetto->setObjectName(u"uno"_s);
    oggetto->setObjectName(u"due"_s);
    delete oggetto; // before the loop ran the resumption
    EXPECT_TRUE(aspettaFinche([&] { return d.liberati == 1; }, 2s));
    lasciaGirare();
    EXPECT_EQ(d.annullati, 1);
    EXPECT_EQ(d.ripresi, 0);
}

TEST(AttesaAsincrona, UnaFineNormaleResta)
{
    struct Caso
    {
        Attesa tipo;
        bool emetti;
        // Compared for signal waits only; the pause case leaves Diario::arrivato empty.
        bool arrivato;
    };
    for (const Caso c : {Caso{Attesa::segnale, true, true}, Caso{Attesa::pausa, false, false}}) {
        Diario d;
        QObject oggetto;
        aspettaSu(&oggetto, c.tipo, d);
        if (c.emetti) {
            oggetto.setObjectName(u"uno"_s);
            oggetto.setObjectName(u"due"_s); // ignored: the wait is over
        }
        EXPECT_EQ(d.ripresi, 0) << "always from the event loop";
        EXPECT_TRUE(aspettaFinche([&] { return d.liberati == 1; }, 2s));
        // A signal after the end must not touch the finished coroutine: ripresi has to remain 1.
        oggetto.setObjectName(u"tre"_s);
        lasciaGirare();
        EXPECT_EQ(d.ripresi, 1);
        EXPECT_EQ(d.annullati, 0);
        if (c.tipo != Attesa::pausa) {
            EXPECT_EQ(d.arrivato, c.arrivato);
        }
    }
}

QCoro::Task<> aspettaAlPiu10ms(QObject *oggetto, Diario &d)
{
    Testimone t(d);
    d.arrivato = co_await asincrono::prossimoSegnale(oggetto, &QObject::objectNameChanged, 10ms);
}

TEST(AttesaAsincrona, IlLimiteScadeSenzaSegnale)
{
    Diario d;
    QObject oggetto;
    aspettaAlPiu10ms(&oggetto, d);
    EXPECT_TRUE(aspettaFinche([&] { return d.liberati == 1; }, 2s));
    // An empty optional is not equal to false, so this also proves that the wait returned a value.
    EXPECT_EQ(d.arrivato, false);
    oggetto.setObjectName(u"dopo"_s);
    lasciaGirare();
}

// Catches nothing, so a cancelled wait ends this task too and the exception passes to whoever
// awaits it.
QCoro::Task<int> valoreDopo(QObject *oggetto)
{
    co_await asincrono::prossimoSegnale(oggetto, &QObject::objectNameChanged);
    co_return 1;
}

QCoro::Task<> chiAspetta(QObject *oggetto, Diario &d)
{
    Testimone t(d);
    // The order of the handlers matters: if AttesaAnnullata derived from std::exception, the first
    // one would take it and fail the test.
    try {
        co_await valoreDopo(oggetto);
        ++d.ripresi;
    } catch (const std::exception &) {
        ADD_FAILURE() << "not a failure";
    } catch (const asincrono::AttesaAnnullata &) {
        ++d.annullati;
    }
}

TEST(AttesaAsincrona, LAnnullamentoArrivaAChiAttendeIlCompito)
{
    Diario d;
    auto *oggetto = new QObject();
    chiAspetta(oggetto, d);
    delete oggetto;
    EXPECT_TRUE(aspettaFinche([&] { return d.liberati == 1; }, 2s));
    EXPECT_EQ(d.annullati, 1);
}

// The callback takes the task's value, and a cancelled task has none to give. Nothing signals that
// moment, so the test lets the loop turn for a fixed time before checking.
TEST(AttesaAsincrona, UnCompitoAnnullatoCollegatoNonChiamaNulla)
{
    auto *oggetto = new QObject();
    QObject contesto;
    bool chiamato = false;
    QCoro::connect(valoreDopo(oggetto), &contesto, [&](int) { chiamato = true; });
    delete oggetto;
    lasciaGirare();
    EXPECT_FALSE(chiamato);
}

} // namespace
