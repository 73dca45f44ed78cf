// Local music folders on a generated folder of 3000 files: the first scan,
// a plain stat of every file, an unchanged rescan and a rescan after ten
// files were touched, all in one run (warm file cache; compare the figures
// of one run with each other).
#include "locali/locali.h"

#include "file_audio_di_prova.h"
#include "genera_cartella_musica.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Takes the vector by value, so sorting leaves the caller's order alone. It needs at least one
// element; three figures give index 1 and five give index 2, while an even count would give the
// upper of the two middle ones.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Owns the task in its own coroutine frame, so the task lives until it completes, and only then
// stops the loop.
QCoro::Task<> eFerma(QCoro::Task<> task, QEventLoop *ciclo)
{
    co_await std::move(task);
    ciclo->quit();
}

// From the call to the end of the coroutine, the event loop running.
double cronometra(const std::function<QCoro::Task<>()> &avvia)
{
    QEventLoop ciclo;
    QElapsedTimer t;
    t.start();
    QCoro::Task<> task = eFerma(avvia(), &ciclo);
    // A task that finished without suspending has already called quit() on a loop that was not
    // running, which has no effect; entering exec() then would wait forever.
    if (!task.isReady())
        ciclo.exec();
    return ms(t);
}

double scansione(Locali &locali)
{
    return cronometra([&] { return locali.scansiona(); });
}

// Until the loudness measurement a scan started has ended.
double attendiMisure(Locali &locali)
{
    QEventLoop ciclo;
    QElapsedTimer t;
    t.start();
    QObject::connect(&locali, &Locali::misureFinite, &ciclo, &QEventLoop::quit);
    if (locali.misurando())
        ciclo.exec();
    return ms(t);
}

// Whether the last scan read as many tags as the figure says it did.
bool letture(const Locali &locali, int attese, const char *fase)
{
    // The count must match exactly: a scan that read more or fewer tags did different work, so its
    // time would not belong under that label.
    if (locali.lettureUltimaScansione() == attese && locali.errore().isEmpty())
        return true;
    std::fprintf(stderr, "%s: %d letture invece di %d %s\n", fase, locali.lettureUltimaScansione(), attese,
                 qPrintable(locali.errore()));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString musica = dir.filePath(u"musica"_s);
    const QString cartellaApp = dir.filePath(u"app"_s);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;

    QElapsedTimer t;
    t.start();
    const QStringList file = generaCartellaMusica(musica, {n, 10, 3});
    std::printf("cartella generata: %d file in %.0f ms\n", n, ms(t));

    Locali locali(cartellaApp, QProcessEnvironment());
    locali.imposta({true, {musica}});

    std::vector<double> prime;
    for (int i = 0; i < 3; ++i) {
        QDir(cartellaApp).removeRecursively();
        locali.svuota();
        prime.push_back(scansione(locali));
        if (!letture(locali, n, "prima scansione") || locali.numeroBrani() != n)
            return 1;
    }
    const int copertine = int(QDir(cartellaApp + u"/copertine-locali"_s).entryList(QDir::Files).size());
    // The loudness of the files, in the background after the scan; the
    // other figures are taken with it done.
    const double misura = attendiMisure(locali);
    const auto misurati = std::count_if(locali.brani().cbegin(), locali.brani().cend(),
                                        [](const BranoRef &b) { return b->lufs.has_value(); });

    std::vector<double> stat;
    std::vector<QByteArray> nomi;
    for (const QString &f : file)
        nomi.push_back(QFile::encodeName(f));
    for (int i = 0; i < 5; ++i) {
        t.start();
        struct stat s;
        for (const QByteArray &nome : nomi)
            ::stat(nome.constData(), &s);
        stat.push_back(ms(t));
    }

    std::vector<double> invariate;
    const int misuratiInvariata = locali.misurati();
    for (int i = 0; i < 5; ++i) {
        invariate.push_back(scansione(locali));
        if (!letture(locali, 0, "rilettura invariata") || locali.misurando())
            return 1;
    }
    if (locali.misurati() != misuratiInvariata)
        return 1;

    std::vector<double> dieci;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 10; ++k)
            prova::tocca(file[(i * 10 + k) * 97 % n], 10 + i);
        dieci.push_back(scansione(locali));
        if (!letture(locali, 10, "dieci toccati"))
            return 1;
        attendiMisure(locali);
    }

    std::vector<double> caricamenti;
    for (int i = 0; i < 5; ++i) {
        Locali nuovo(cartellaApp, QProcessEnvironment());
        caricamenti.push_back(cronometra([&] { return nuovo.caricaIndice(); }));
    }

    const double prima = mediana(prime);
    std::printf("\n%d file, %d copertine, locali.json %lld byte\n", n, copertine,
                QFileInfo(cartellaApp + u"/locali.json"_s).size());
    std::printf("prima scansione          %8.1f ms  %7.0f file/s  (obiettivo >= 5000 file/s)\n", prima,
                n / prima * 1000.0);
    std::printf("stat di ogni file        %8.1f ms\n", mediana(stat));
    std::printf("rilettura invariata      %8.1f ms  %7.2f x stat   (obiettivo <= 2x), 0 letture\n",
                mediana(invariate), mediana(invariate) / mediana(stat));
    std::printf("rilettura, 10 toccati    %8.1f ms  10 letture\n", mediana(dieci));
    std::printf("caricaIndice             %8.1f ms\n", mediana(caricamenti));
    std::printf("loudness in sottofondo   %8.1f ms  %7.0f file/s  (%d file di 1,5 s; "
                "la rilettura invariata ne misura 0)\n",
                misura, double(misurati) / misura * 1000.0, int(misurati));
    return 0;
}
