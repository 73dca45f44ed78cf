// Device presence with real players in separate processes, timed as a user
// waits: an output killed with SIGKILL while a mirror shows it, the same
// output restarted under its stored id, and nine devices of one account
// while eight devices of another hold their heartbeats.
//   prova_presenza            runs the three scenarios and prints the times
//   prova_presenza --uscita URL TOKEN ID [--suona]
//                             one device (the scenarios start it); with
//                             --suona the account's output, playing; its
//                             name from PROVA_PRESENZA_NOME when set
#include "apparecchio.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <cstdio>
#include <csignal>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::Apparecchio;
using prova::aspetta;
using prova::aspettaFinche;

namespace {

// A device with the program's own presence times, not the tests' short ones.
std::unique_ptr<Apparecchio> apparecchio(const QString &url, const QString &token)
{
    return std::make_unique<Apparecchio>(std::make_shared<Api>(token, url), TempiTelecomando{});
}

// The child's whole life: take the given id, go online, report state on stdout, then stay in the
// event loop until killed. The parent reads those lines and matches pieces of them, so their
// wording is a contract with `haRiga` and the `Processo` constructor.
int uscita(const QString &url, const QString &token, const QString &id, bool suona)
{
    auto a = apparecchio(url, token);
    // The id goes into the archive before `avvia`, because the scenarios choose this device as
    // output by that very id.
    aspetta(a->archivio.scrivi(u"dispositivo"_s, id));
    if (const QString nome = qEnvironmentVariable("PROVA_PRESENZA_NOME"); !nome.isEmpty())
        aspetta(a->archivio.scrivi(u"dispositivo.nome"_s, nome));
    aspetta(a->telecomando->avvia(a->api));
    QString ultima;
    // Prints the state only when the formatted line differs from the last one, so a `cambiato`
    // that touches none of the three values stays silent.
    const auto racconta = [&] {
        const QString riga = u"stato suona=%1 indice=%2 volume=%3"_s.arg(int(a->lettore.staSuonando()))
                                 .arg(a->lettore.indice())
                                 .arg(a->lettore.volume(), 0, 'f', 2);
        if (riga == ultima)
            return;
        ultima = riga;
        std::printf("%s\n", qPrintable(riga));
        // Stdout is a pipe here, hence fully buffered: without the flush the line would sit in
        // this process and be lost with the SIGKILL.
        std::fflush(stdout);
    };
    QObject::connect(&a->lettore, &Lettore::cambiato, racconta);
    if (suona) {
        // The account's output, playing: what the other devices then show.
        aspetta(a->telecomando->scegliUscita(id));
        a->lettore.riproduci(a->libreria, 0);
    }
    // Called once by hand, so that the starting state is on record ahead of `pronto` even if no
    // signal came.
    racconta();
    std::printf("pronto\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The output as a process of its own, so that it can die as programs die.
struct Processo
{
    QProcess p;
    QStringList righe;

    // Runs this same executable again in its `--uscita` role and returns only once the child has
    // printed `pronto`, so whoever holds a `Processo` can count on a device already started. After
    // 20 s without that line the whole program aborts.
    Processo(const QString &url, const QString &token, const QString &id, bool suona)
    {
        QStringList argomenti{u"--uscita"_s, url, token, id};
        if (suona)
            argomenti << u"--suona"_s;
        QObject::connect(&p, &QProcess::readyReadStandardOutput, [this] {
            // Takes complete lines only; a half-received one stays in the process buffer until a
            // later signal brings the rest.
            while (p.canReadLine())
                righe << QString::fromUtf8(p.readLine()).trimmed();
        });
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), argomenti);
        if (!aspettaFinche([&] { return righe.contains(u"pronto"_s); }, 20s))
            qFatal("l'uscita non è partita");
    }
    ~Processo()
    {
        uccidi();
    }
    // SIGKILL cannot be caught, so the child runs neither `ferma` nor a destructor, and whoever
    // watches it has to find out from its silence. A second call, such as the destructor's after a
    // scenario's own, finds the process gone and returns.
    void uccidi()
    {
        // Also guards the `kill` below: a process that is not running has id 0, and `kill(0, ...)`
        // would signal this program's own process group.
        if (p.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(5000);
    }
    // Searches everything printed since the process started, as `righe` is never emptied.
    bool haRiga(const QString &pezzo) const
    {
        for (const QString &r : righe)
            if (r.contains(pezzo))
                return true;
        return false;
    }
};

double secondi(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

// An empty value means that the condition never held within its limit, and prints as `mai`.
void stampa(const char *cosa, std::optional<double> s)
{
    if (s)
        std::printf("  %-72s %6.1f s\n", cosa, *s);
    else
        std::printf("  %-72s   mai\n", cosa);
    std::fflush(stdout);
}

// The clock starts at the call, so the call has to follow at once the action being timed.
std::optional<double> finche(const std::function<bool()> &condizione, std::chrono::milliseconds limite)
{
    QElapsedTimer t;
    t.start();
    if (!aspettaFinche(condizione, limite))
        return std::nullopt;
    return secondi(t);
}

// The mirror `b` makes the process with `id` the output and follows it.
bool specchia(Apparecchio &b, const QString &id)
{
    // A non-empty queue is asked for too, so that the mirror counts as ready only when it has the
    // output's content as well as its playing flag. Each step has 30 s of its own, and a refused
    // choice skips the second.
    return aspetta(b.telecomando->scegliUscita(id), 30s)
           && aspettaFinche([&] { return b.lettore.inSpecchio() && b.lettore.staSuonando() && !b.lettore.coda().isEmpty(); },
                            30s);
}

// Until `limite` passes, the time of the first moment each condition held.
std::vector<std::optional<double>> osserva(const std::vector<std::function<bool()>> &condizioni,
                                           std::chrono::milliseconds limite)
{
    std::vector<std::optional<double>> quando(condizioni.size());
    QElapsedTimer t;
    t.start();
    aspettaFinche(
        [&] {
            bool tutte = true;
            for (size_t i = 0; i < condizioni.size(); ++i) {
                // The first moment is kept: once timed, a condition is not asked again, even if it
                // later turns false. If one holds at 26 s and the other never does, the result is
                // 26 and an empty value, after the full `limite`.
                if (!quando[i] && condizioni[i]())
                    quando[i] = secondi(t);
                tutte = tutte && quando[i];
            }
            return tutte;
        },
        limite);
    return quando;
}

// An output process that plays, and a mirror `b` in this process that
// shows it; `pronta` when the mirror follows it.
struct Scena
{
    // Declared before `b`, so the output is up before the mirror is made, and on the way out the
    // mirror goes first, then the process is killed.
    Processo a;
    std::unique_ptr<Apparecchio> b;
    bool pronta = false;

    Scena(prova::ServerDiProva &server, const QString &token, const QString &id)
        : a(server.url(), token, id, true)
        , b(apparecchio(server.url(), token))
    {
        aspetta(b->telecomando->avvia(b->api));
        pronta = specchia(*b, id);
        if (!pronta)
            std::printf("  preparazione non riuscita\n");
    }
    ~Scena() { aspetta(b->telecomando->ferma()); }
};

void morteDellUscita(prova::ServerDiProva &server, const QString &token)
{
    std::printf("Uscita uccisa con SIGKILL mentre uno specchio la mostra (attesa dei battiti: 25 s)\n");
    const QString id = u"dev_provauscita1"_s;
    {
        Scena s(server, token, id);
        if (!s.pronta)
            return;
        s.a.uccidi();
        // Counted after the kill, so that notices from the preparation are not taken for news of
        // the death.
        const qsizetype avvisiPrima = s.b->avvisi.size();
        const auto quando = osserva({[&] { return !s.b->lettore.staSuonando(); },
                                     [&] { return s.b->avvisi.size() > avvisiPrima; }},
                                    90s);
        stampa("senza toccare nulla: lo specchio smette di mostrarla mentre suona", quando[0]);
        stampa("senza toccare nulla: lo specchio lo dice", quando[1]);
    }
    {
        Scena s(server, token, id);
        if (!s.pronta)
            return;
        s.a.uccidi();
        // Pressed at once, while the mirror may still believe the output alive.
        s.b->lettore.pausa();
        const qsizetype avvisiPrima = s.b->avvisi.size();
        // For the second condition `mai` means that the pause held; `osserva` then runs for the
        // whole 70 s.
        const auto quando = osserva({[&] { return s.b->avvisi.size() > avvisiPrima; },
                                     [&] { return s.b->lettore.staSuonando(); }},
                                    70s);
        stampa("pausa premuta subito dopo: il primo avviso", quando[0]);
        // With no notice at all, `value` gives an empty string and the parentheses stay empty.
        std::printf("    (%s)\n", qPrintable(s.b->avvisi.value(avvisiPrima)));
        stampa("la pausa dell'utente torna \"in riproduzione\" (osservato per 70 s)", quando[1]);
    }
    std::printf("Uscita riavviata con lo stesso id dopo volume e play_tracks mandati mentre era morta\n");
    {
        Scena s(server, token, id);
        if (!s.pronta)
            return;
        s.b->lettore.pausa();
        aspettaFinche([&] { return s.a.haRiga(u"suona=0"_s); }, 5s);
        s.a.uccidi();
        // The child prints the volume with two decimals, so 0.2 is looked for below as
        // `volume=0.20`.
        s.b->lettore.impostaVolume(0.2);
        s.b->lettore.riproduci(s.b->libreria, 2);
        // A condition that is never true makes a plain 3 s wait with events still running, which
        // gives the commands time to leave. The mirror then stops at the end of the block, before
        // the output is restarted.
        aspettaFinche([] { return false; }, 3s);
    }
    // Started without `--suona`: it plays nothing of its own accord, so a `suona=1` comes from
    // commands sent earlier. The 5 s run from `pronto`; a line printed before that is already in
    // `righe` and counts as about 0 s.
    Processo a(server.url(), token, id, false);
    const auto quando = osserva({[&] { return a.haRiga(u"suona=1"_s); }, [&] { return a.haRiga(u"volume=0.20"_s); }}, 5s);
    stampa("nei primi 5 s si mette a suonare da sola", quando[0]);
    stampa("nei primi 5 s il volume cambia", quando[1]);
}

void noveDispositivi(prova::ServerDiProva &server)
{
    std::printf("Nove dispositivi di un account, otto di un altro account in attesa\n");
    const QString altro = server.token(prova::ServerDiProva::utenteAltro());
    std::vector<std::unique_ptr<Apparecchio>> estranei;
    for (int i = 0; i < 8; ++i) {
        estranei.push_back(apparecchio(server.url(), altro));
        aspetta(estranei.back()->telecomando->avvia(estranei.back()->api));
    }
    const QString token = server.token();
    std::vector<std::unique_ptr<Apparecchio>> miei;
    for (int i = 0; i < 9; ++i) {
        miei.push_back(apparecchio(server.url(), token));
        aspetta(miei.back()->telecomando->avvia(miei.back()->api));
    }
    aspettaFinche([] { return false; }, 2s); // every loop is holding again
    Apparecchio &uscitaMia = *miei.front();
    Apparecchio &nono = *miei.back();
    // The first scenario left the account's output on a dead device.
    aspetta(uscitaMia.telecomando->scegliUscita(uscitaMia.telecomando->idDispositivo()), 30s);
    uscitaMia.lettore.riproduci(uscitaMia.libreria, 0);
    if (!aspettaFinche([&] { return uscitaMia.lettore.staSuonando(); }, 10s)) {
        std::printf("  preparazione non riuscita\n");
        return;
    }
    QElapsedTimer t;
    t.start();
    const bool scelta = aspetta(nono.telecomando->scegliUscita(uscitaMia.telecomando->idDispositivo()), 30s);
    if (!scelta)
        std::printf("  scelta dell'uscita rifiutata\n");
    // A refused choice is reported as `mai` without waiting the 60 s.
    stampa("il nono sceglie il primo come uscita: lo mostra in riproduzione",
           scelta ? finche([&] { return nono.lettore.staSuonando(); }, 60s) : std::nullopt);
    aspettaFinche([] { return false; }, 2s);
    // A toggle: it acts as a pause because the mirror is showing the output as playing.
    nono.lettore.playPausa();
    // Only the first time is printed. Waiting for the second as well lets the mirror show the
    // pause before the output resumes; otherwise the last measure could find it still playing and
    // read almost zero.
    const auto quando = osserva({[&] { return !uscitaMia.lettore.staSuonando(); },
                                 [&] { return nono.lettore.inSpecchio() && !nono.lettore.staSuonando(); }},
                                60s);
    stampa("play/pausa dal nono dispositivo: arriva all'uscita", quando[0]);
    aspettaFinche([] { return false; }, 3s);
    uscitaMia.lettore.riprendi();
    stampa("l'uscita riprende da sé: lo specchio lo mostra",
           finche([&] { return nono.lettore.staSuonando(); }, 60s));
    for (auto &d : miei)
        aspetta(d->telecomando->ferma());
    for (auto &d : estranei)
        aspetta(d->telecomando->ferma());
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // After the application object, since on Unix Qt adopts the user's locale there; with a comma
    // as decimal separator the printed times would change form.
    setlocale(LC_NUMERIC, "C");
    const QStringList argomenti = app.arguments();
    if (argomenti.size() >= 5 && argomenti[1] == u"--uscita")
        return uscita(argomenti[2], argomenti[3], argomenti[4], argomenti.contains(u"--suona"_s));

    prova::ServerDiProva::Opzioni o;
    o.musica = prova::musicaDiPresenza();
    // The same 25 s that the heading in `morteDellUscita` prints; change them together.
    o.attesaRemota = 25;
    prova::ServerDiProva server(o);
    // A scenario's name runs that one alone.
    const QString sola = argomenti.value(1);
    if (sola.isEmpty() || sola == u"uscita")
        morteDellUscita(server, server.token());
    if (sola.isEmpty() || sola == u"nove")
        noveDispositivi(server);
    return 0;
}
