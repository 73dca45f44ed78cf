// Its own process, as it ends its application object: a wait cancelled just
// before that, with no event loop left to run, is still resumed and freed.
#include "asincrono/prossimo_segnale.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

int annullate = 0;
int liberate = 0;

struct Testimone
{
    ~Testimone() { ++liberate; }
};

QCoro::Task<> aspettaSu(QObject *oggetto)
{
    Testimone t;
    try {
        co_await asincrono::prossimoSegnale(oggetto, &QObject::objectNameChanged);
    } catch (const asincrono::AttesaAnnullata &) {
        ++annullate;
        throw;
    }
}

} // namespace

int main(int argc, char **argv)
{
    {
        QCoreApplication app(argc, argv);
        auto *oggetto = new QObject();
        aspettaSu(oggetto);
        delete oggetto;
        if (liberate != 0) {
            std::fprintf(stderr, "resumed inside the destructor\n");
            return 1;
        }
    }
    if (annullate != 1 || liberate != 1) {
        std::fprintf(stderr, "cancelled %d, freed %d: expected 1 and 1\n", annullate, liberate);
        return 1;
    }
    return 0;
}
