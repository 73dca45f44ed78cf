// The library pages at scale, in a real window: a generated library of N
// tracks (100000 by default, with generated covers) served by
// ondalia-server, one artist holding 2000 of them. For "Brani", "Album",
// "Artisti" and that artist's page: the time from the request to the page's
// first frame (twice: the first also sorts), then a scroll from top to
// bottom, one step a frame, with the raster times of those frames (from the
// frame timing ONDALIA_PERF writes to FILE, one line a second); last the
// resident memory after each page, once the window has been still. The
// window is drawn as the program would draw it here (ONDALIA_IMPELLER). PAGINE picks some of the pages, e.g.
// "Artisti,Artista".
//   xvfb-run -a -s "-screen 0 1400x1000x24" bench_pagine FILE [N [PAGINE]]
#include "applicazione.h"
#include "motore_qml.h"
#include "perf/misura.h"
#include "sistema/memoria.h"

#include "attese.h"
#include "generatore_libreria.h"
#include "programma_di_prova.h"
#include "scelta_renderer.h"
#include "server_di_prova.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int braniArtista = 2000;

// Every N/2000-th track goes to one artist, so that artist has 2000.
QByteArray libreria(int brani)
{
    OpzioniGeneratore opzioni;
    opzioni.brani = brani;
    const QJsonArray generati = QJsonDocument::fromJson(generaLibreria(opzioni)).array();
    const int passo = std::max(1, brani / braniArtista);
    QJsonArray elenco; // built anew: replacing inside a large array copies it each time
    for (qsizetype i = 0; i < generati.size(); ++i) {
        QJsonObject b = generati[i].toObject();
        if (i % passo == 0)
            b[u"artist"_s] = u"Prolifico"_s;
        elenco.append(b);
    }
    return QJsonDocument(elenco).toJson(QJsonDocument::Compact);
}

const char *radice = R"(
import QtQuick
import Ondalia
Item {
    id: radice
    Spazi.fonte: DisposizioneGuscio { larghezza: radice.width }
    Navigatore { id: navigatore; anchors.fill: parent }
    Component { id: brani; PaginaBrani {} }
    Component { id: album; GrigliaAlbum {} }
    Component { id: artisti; GrigliaArtisti {} }
    Component { id: artista; PaginaArtista {} }
    function apri(quale) {
        const l = Stato.libreria
        if (quale === "Brani")
            navigatore.sostituisciTutto(brani, { libreria: l })
        else if (quale === "Album")
            navigatore.sostituisciTutto(album, { libreria: l, titolo: "Album" })
        else if (quale === "Artisti")
            navigatore.sostituisciTutto(artisti, { libreria: l })
        else
            navigatore.sostituisciTutto(artista, { artista: Elenchi.artistaDi(l, "prolifico"), libreria: l })
        return navigatore.currentItem.pagina.listaPrincipale
    }
}
)";

// The per-second 95th percentiles of raster time in the timing file's lines
// from byte `da` on.
QList<double> p95Da(const QString &file, qint64 da)
{
    QFile f(file);
    QList<double> r;
    if (!f.open(QIODevice::ReadOnly) || !f.seek(da))
        return r;
    while (!f.atEnd()) {
        const QList<QByteArray> colonne = f.readLine().trimmed().split('\t');
        bool ok = false;
        const double v = colonne.size() > 4 ? colonne[4].toDouble(&ok) : 0;
        if (ok)
            r.append(v);
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Blocks in use, from the heaps and straight from the system.
size_t heapInUsoMb()
{
    const struct mallinfo2 m = mallinfo2();
    return (m.uordblks + m.hblkhd) >> 20;
}

// Milliseconds from the request to the frame that shows the page.
double apri(QQuickView &vista, const char *quale, QObject **lista)
{
    QElapsedTimer t;
    t.start();
    QVariant risultato;
    QMetaObject::invokeMethod(vista.rootObject(), "apri", Q_RETURN_ARG(QVariant, risultato),
                              Q_ARG(QVariant, QString::fromLatin1(quale)));
    bool disegnato = false;
    const auto c = QObject::connect(&vista, &QQuickWindow::frameSwapped, [&] { disegnato = true; });
    prova::aspettaFinche([&] { return disegnato; }, std::chrono::seconds(30));
    QObject::disconnect(c);
    *lista = risultato.value<QObject *>();
    return double(t.nsecsElapsed()) / 1e6;
}

// One wheel step a frame from the top to the bottom; the frame count.
int scorri(QQuickView &vista, QObject *lista)
{
    const double fine = lista->property("contentHeight").toDouble() - lista->property("height").toDouble();
    const double passo = std::max(120.0, fine / 1500); // at most 1500 frames
    int fotogrammi = 0;
    double y = 0;
    bool pronto = true;
    const auto c = QObject::connect(&vista, &QQuickWindow::frameSwapped, [&] { pronto = true; });
    while (y < fine) {
        prova::aspettaFinche([&] { return pronto; }, std::chrono::seconds(5));
        pronto = false;
        y = std::min(fine, y + passo);
        lista->setProperty("contentY", y);
        ++fotogrammi;
    }
    QObject::disconnect(c);
    return fotogrammi;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    memoria::preparaAllocatore();
    // The program's own choice of renderer for this display.
    if (const auto api = apiGraficaPerQuestoSchermo(opzioneRendererDallAmbiente()))
        QQuickWindow::setGraphicsApi(*api);
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_pagine FILE_MISURE [NUMERO_BRANI [PAGINE]]\n");
        return 2;
    }
    const int numero = argc > 2 ? std::atoi(argv[2]) : 100000;
    const QStringList pagine = QString::fromLocal8Bit(argc > 3 ? argv[3] : "Brani,Album,Artisti,Artista").split(u',');
    QTemporaryDir cartella;
    const QString file = cartella.filePath(u"libreria.json"_s);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(libreria(numero)) < 0)
            return 1;
    }
    prova::ServerDiProva::Opzioni opzioni;
    opzioni.libreriaGenerata = file;
    prova::ServerDiProva server(opzioni);
    QNetworkAccessManager http;
    QTemporaryDir dati;
    const std::unique_ptr<Applicazione> programma = prova::applicazioneConLibreria(server, dati, http);

    QQuickView vista;
    preparaMotoreQml(*vista.engine());
    vista.setResizeMode(QQuickView::SizeRootObjectToView);
    vista.resize(1280, 860);
    vista.setColor(Qt::black);
    {
        QQmlComponent componente(vista.engine());
        componente.setData(radice, QUrl::fromLocalFile(cartella.filePath(u"MisuraPagine.qml"_s)));
        auto *oggetto = qobject_cast<QQuickItem *>(componente.create());
        if (!oggetto) {
            std::fprintf(stderr, "%s\n", qPrintable(componente.errorString()));
            return 1;
        }
        vista.setContent(QUrl(), &componente, oggetto);
    }
    vista.show();
    const RilascioMemoria rilascio(vista);
    QProcessEnvironment ambiente;
    ambiente.insert(u"ONDALIA_PERF"_s, QString::fromLocal8Bit(argv[1]));
    ambiente.insert(u"ONDALIA_PERF_MS"_s, u"1000"_s);
    avviaMisura(vista, ambiente);
    prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(500));

    const QString misure = QString::fromLocal8Bit(argv[1]);
    std::printf("memoria residente con la libreria %d MB (heap in uso %zu MB)\n", perf::ramMbDelProcesso().value_or(-1),
                heapInUsoMb());
    std::fflush(stdout);
    for (const QString &pagina : pagine) {
        const QByteArray nome = pagina.toLatin1();
        const char *quale = nome.constData();
        QObject *lista = nullptr;
        const double primo = apri(vista, quale, &lista);
        const double secondo = apri(vista, quale, &lista);
        prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(1100)); // the line of the opening
        const qint64 da = QFileInfo(misure).size();
        const int fotogrammi = lista ? scorri(vista, lista) : 0;
        prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(1100)); // the last line
        const QList<double> p95 = p95Da(misure, da);
        // As after a scroll in the program: once the pictures have arrived
        // and the window is still, it gives memory back.
        const int rilasci = rilascio.rilasci();
        prova::aspettaFinche([&] { return rilascio.rilasci() > rilasci; }, std::chrono::seconds(30));
        std::printf("%-8s primo fotogramma %.1f ms (di nuovo %.1f ms); %d fotogrammi di scorrimento, disegno p95 "
                    "per secondo: mediana %.1f ms, peggiore %.1f ms; memoria %d MB (heap in uso %zu MB)\n",
                    quale, primo, secondo, fotogrammi, p95.isEmpty() ? 0.0 : p95[p95.size() / 2],
                    p95.isEmpty() ? 0.0 : p95.last(), perf::ramMbDelProcesso().value_or(-1), heapInUsoMb());
        std::fflush(stdout);
    }
    // A heap profiler then lists what was alive at this point as leaked.
    if (qEnvironmentVariableIntValue("BENCH_USCITA_BRUSCA")) {
        server.ferma();
        std::_Exit(0);
    }
    return 0;
}
