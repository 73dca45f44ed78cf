// ondalia-server: the music server and identity server Ondalia talks to,
// for tests, benchmarks and the demo.
#include "rilasci.h"
#include "server_ondalia.h"

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Goes to stdout with status 0 when asked for, to stderr with status 2 when the command line is
// wrong. The printf calls pass it as a %s argument, so a percent sign added here would print as it
// is.
const char *uso = R"(uso:
  ondalia-server --musica CARTELLA --account FILE [opzioni]
  ondalia-server --libreria-generata FILE.json --account FILE [opzioni]
  ondalia-server account FILE NOME [--email E] [--nome N] [--avatar URL] [--stato attivo|bloccato|sospeso]
                 [--iterazioni N]     (legge la password dallo standard input)
  ondalia-server chiave-rilascio FILE_SEGRETO   crea una coppia di chiavi di firma: la segreta in
                 FILE_SEGRETO (solo per te), la pubblica sullo standard output e in FILE_SEGRETO.pub
  ondalia-server pubblica CARTELLA_RILASCI VERSIONE INSTALLATORE --chiave FILE_SEGRETO [--pagina URL]
                 firma l'installatore e lo rende l'ultima versione

opzioni:
  --dati CARTELLA          stato del server (database, copertine); predefinita CARTELLA_MUSICA/.ondalia-server
  --catalogo CARTELLA      brani che la ricerca online può trovare
  --indirizzo HOST         predefinito 127.0.0.1
  --porta N                predefinita 8480; 0 sceglie una porta libera
  --porta-amministrazione N   abilita l'iniezione di guasti su 127.0.0.1 (0 = porta libera)
  --url-pubblico URL       indirizzo con cui i client raggiungono il server
  --durata-codice S        validità in secondi dei codici di accesso dal browser (predefinita 300)
  --max-caricamento MB     dimensione massima di un caricamento (predefinita 200)
  --rilasci CARTELLA       le versioni pubblicate (ondalia-server pubblica) per il sito dei rilasci
  --durata-token S         validità in secondi di un accesso (predefinita 2592000, trenta giorni)
  --tempo-richiesta S      tempo per l'intestazione di una richiesta e un corpo piccolo (predefinito 15)
  --tempo-caricamento S    tempo per il corpo di un caricamento (predefinito 300)
  --fili N                 richieste servite insieme al massimo (predefinito 1024)
  --attesa-remota S        quanto trattenere un heartbeat in attesa di novità (predefinita 25, al massimo 39)
  --presenza-remota S      per quanto un dispositivo che non trattiene un heartbeat resta in linea
                           dopo l'ultimo (predefinita 10)
  --consegna-remota S      entro quanto un dispositivo deve raccogliere un comando, o è scollegato
                           (predefinita 12)
  --oblio-remoto S         dopo quanto un dispositivo scollegato è dimenticato (predefinita 86400)
  --dispositivi-remoti N   dispositivi ricordati per account (predefinita 100)
  --attese-remote N        heartbeat trattenuti per account; uno in più fa rispondere 503 al più vecchio
                           (predefinita 32)
)";

// Truncates to whole milliseconds: 2.5 becomes 2500 and 0.0005 becomes 0. Callers that floor their
// value at 0.01 s thus get at least 10 ms.
std::chrono::milliseconds millisecondi(double secondi)
{
    return std::chrono::milliseconds(std::int64_t(secondi * 1000));
}

// Reads the account file from argv[2], the user name from argv[3] and pairs of option and value
// from argv[4] on. An unknown option or an empty password returns 2 before scriviAccount() is
// called.
int creaAccount(int argc, char **argv)
{
    if (argc < 4) {
        std::fputs(uso, stderr);
        return 2;
    }
    AccountServer a;
    a.username = argv[3];
    for (int i = 4; i + 1 < argc; i += 2) {
        // For --iterazioni, atoi() gives 0 when the text is no number, and the floor turns that,
        // like 500, into 1000.
        const std::string o = argv[i];
        if (o == "--email")
            a.email = argv[i + 1];
        else if (o == "--nome")
            a.displayName = argv[i + 1];
        else if (o == "--avatar")
            a.avatarUrl = argv[i + 1];
        else if (o == "--stato")
            a.stato = argv[i + 1];
        else if (o == "--iterazioni")
            a.iterazioni = std::max(1000, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "opzione sconosciuta: %s\n", o.c_str());
            return 2;
        }
    }
    std::string password;
    // Takes one line without its newline. As an argument the password would show in the process
    // list. Input that ends at once leaves the string empty, so it is refused below just like an
    // empty line.
    std::getline(std::cin, password);
    if (password.empty()) {
        std::fputs("ondalia-server: la password (dallo standard input) non può essere vuota\n", stderr);
        return 2;
    }
    Identita::scriviAccount(argv[2], a, password);
    return 0;
}

// The secret half goes to a file only its owner reads; the public half is
// what the player is configured with.
int creaChiaveRilascio(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs(uso, stderr);
        return 2;
    }
    const fs::path segreta = argv[2];
    // A secret key written over cannot be got back, so an existing file stops the command before a
    // new pair is made.
    if (fs::exists(segreta)) {
        std::fprintf(stderr, "ondalia-server: %s esiste già: non la sovrascrivo\n", segreta.c_str());
        return 1;
    }
    const auto chiavi = rilasci::creaChiavi();
    // The mask has to be set before the files are created: mode 0666 without the 077 bits is 0600,
    // so there is no moment at which other users could open the secret. It covers the .pub file
    // too.
    const mode_t prima = umask(077);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the check at the end looks for the file.
    std::ofstream(segreta) << chiavi.segreta << '\n';
    std::ofstream(segreta.string() + ".pub") << chiavi.pubblica << '\n';
    // The mask belongs to the whole process, so the former value is put back.
    umask(prima);
    std::printf("%s\n", chiavi.pubblica.c_str());
    return fs::exists(segreta) ? 0 : 1;
}

// Takes folder, version and installer from argv[2], argv[3] and argv[4], then pairs of option and
// value. Returns 2 for a command line or key file it cannot use, 1 when rilasci::pubblica() throws
// and 0 once that has returned.
int pubblicaRilascio(int argc, char **argv)
{
    if (argc < 5) {
        std::fputs(uso, stderr);
        return 2;
    }
    std::string chiave, pagina;
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--chiave")
            chiave = argv[i + 1];
        else if (o == "--pagina")
            pagina = argv[i + 1];
        else {
            std::fprintf(stderr, "opzione sconosciuta: %s\n", o.c_str());
            return 2;
        }
    }
    std::ifstream file(chiave);
    std::string segreta;
    // Covers a missing --chiave, a file that does not open and an empty file alike. One line is
    // read, the form in which creaChiaveRilascio() writes the secret, so the newline stays out of
    // segreta.
    if (chiave.empty() || !std::getline(file, segreta)) {
        std::fputs("ondalia-server: serve --chiave con il file della chiave segreta\n", stderr);
        return 2;
    }
    try {
        rilasci::pubblica(argv[2], argv[3], argv[4], segreta, pagina);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "ondalia-server: %s\n", e.what());
        return 1;
    }
    std::printf("pubblicata %s\n", argv[3]);
    return 0;
}

} // namespace

// Hands the three subcommands to their functions; otherwise parses the options, builds the server
// from the database up and serves until ascolta() returns or a signal ends the process. Status 2
// means a wrong command line, 1 a failure while starting or serving.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt's JSON and hashing only; no event loop
    if (argc >= 2 && std::strcmp(argv[1], "account") == 0)
        return creaAccount(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "chiave-rilascio") == 0)
        return creaChiaveRilascio(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "pubblica") == 0)
        return pubblicaRilascio(argc, argv);

    OpzioniServer opzioni;
    fs::path musica, dati, account, generata;
    // Both are in seconds until Identita is built; 30 * 86400 is 2592000, thirty days.
    double durataCodice = 300, durataToken = 30 * 86400;
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        // Tested before the check for a value, because help takes none.
        if (o == "--aiuto" || o == "--help") {
            std::fputs(uso, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ondalia-server: %s vuole un valore\n%s", o.c_str(), uso);
            return 2;
        }
        // Takes the next argument whatever it looks like and moves i past it: in "--porta --dati"
        // the text "--dati" becomes the port's value.
        const std::string v = argv[++i];
        // Text that is no number reads as 0. The floors then make it 0.01 s for a duration and 1
        // for a count, while a port stays 0. The clamp turns 60 into 39 for --attesa-remota and
        // keeps 0. A size in MB is shifted by 20 bits, so 200 becomes 209715200 bytes.
        if (o == "--musica")
            musica = v;
        else if (o == "--dati")
            dati = v;
        else if (o == "--account")
            account = v;
        else if (o == "--libreria-generata")
            generata = v;
        else if (o == "--catalogo")
            opzioni.catalogo = v;
        else if (o == "--indirizzo")
            opzioni.indirizzo = v;
        else if (o == "--porta")
            opzioni.porta = std::atoi(v.c_str());
        else if (o == "--porta-amministrazione")
            opzioni.portaAmministrazione = std::atoi(v.c_str());
        else if (o == "--url-pubblico")
            opzioni.urlPubblico = v;
        else if (o == "--durata-codice")
            durataCodice = std::max(0.01, std::atof(v.c_str()));
        else if (o == "--durata-token")
            durataToken = std::max(0.01, std::atof(v.c_str()));
        else if (o == "--tempo-richiesta")
            opzioni.tempoRichiesta = millisecondi(std::max(0.01, std::atof(v.c_str())));
        else if (o == "--tempo-caricamento")
            opzioni.tempoCaricamento = millisecondi(std::max(0.01, std::atof(v.c_str())));
        else if (o == "--fili")
            opzioni.fili = size_t(std::max(1, std::atoi(v.c_str())));
        else if (o == "--attesa-remota") // clients give up on a heartbeat after 40 s
            opzioni.presenza.attesa = millisecondi(std::clamp(std::atof(v.c_str()), 0.0, 39.0));
        else if (o == "--presenza-remota")
            opzioni.presenza.grazia = millisecondi(std::max(0.01, std::atof(v.c_str())));
        else if (o == "--consegna-remota")
            opzioni.presenza.consegna = millisecondi(std::max(0.01, std::atof(v.c_str())));
        else if (o == "--oblio-remoto")
            opzioni.presenza.oblio = millisecondi(std::max(0.01, std::atof(v.c_str())));
        else if (o == "--dispositivi-remoti")
            opzioni.presenza.dispositivi = std::max(1, std::atoi(v.c_str()));
        else if (o == "--attese-remote")
            opzioni.presenza.inAttesa = std::max(1, std::atoi(v.c_str()));
        else if (o == "--rilasci")
            opzioni.rilasci = v;
        else if (o == "--max-caricamento")
            opzioni.massimoCaricamento = size_t(std::max(1, std::atoi(v.c_str()))) << 20;
        else {
            std::fprintf(stderr, "ondalia-server: opzione sconosciuta %s\n%s", o.c_str(), uso);
            return 2;
        }
    }
    // The two sides are equal when both libraries are given or neither is, so this demands exactly
    // one of them, and an account file in either case.
    if (musica.empty() == generata.empty() || account.empty()) {
        std::fputs(uso, stderr);
        return 2;
    }
    if (dati.empty())
        dati = (musica.empty() ? generata.parent_path() : musica) / ".ondalia-server";

    // Signals are taken by one thread so the listeners stop cleanly.
    sigset_t segnali;
    sigemptyset(&segnali);
    sigaddset(&segnali, SIGINT);
    sigaddset(&segnali, SIGTERM);
    // Has to come before the code below starts threads, since a thread inherits the mask of the
    // one that creates it. A thread with these signals unblocked could receive one, and the
    // default action would kill the process without ferma().
    pthread_sigmask(SIG_BLOCK, &segnali, nullptr);

    try {
        // Does nothing when the folder is there already. It comes first because SQLite creates a
        // database file but not the folder around it.
        fs::create_directories(dati);
        // The objects below hold or use the ones above them, so the order of declaration matters:
        // on return they are destroyed in reverse, the server first and the database last.
        Database db((dati / "ondalia.sqlite").string());
        Identita identita(db, account, millisecondi(durataCodice), millisecondi(durataToken));
        DatiUtente datiUtente(db);
        auto libreria = generata.empty() ? std::make_unique<LibreriaServer>(db, musica, dati)
                                         : LibreriaServer::generata(db, generata, dati);
        ServerOndalia server(opzioni, *libreria, identita, datiUtente);
        // Binding is kept apart from ascolta(), so a port already in use is reported before the
        // library is scanned.
        if (!server.collega()) {
            std::fprintf(stderr, "ondalia-server: impossibile ascoltare su %s:%d\n", opzioni.indirizzo.c_str(),
                         opzioni.porta);
            return 1;
        }
        // Cover addresses name the port, known only once bound.
        libreria->pubblicaSu(server.urlPubblico());
        // A generated library has no folder to scan. Progress is shown just when stderr is a
        // terminal, which keeps it out of log files.
        if (generata.empty())
            libreria->scansiona(isatty(STDERR_FILENO));

        // Detached because it never returns: it sleeps in sigwait() until a signal comes and then
        // ends the process itself. The server is captured by reference, the signal set by value.
        std::thread([&server, segnali] {
            int segnale = 0;
            // Works because both signals are blocked in this thread too; it takes the pending one
            // without a handler, so ferma() may lock and allocate freely.
            sigwait(&segnali, &segnale);
            server.ferma();
            // Idle keep-alive connections would hold the workers for seconds;
            // everything written is already in SQLite.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            // Leaves without running destructors or exit handlers, which could pull objects from
            // under threads still at work. Buffered output is not flushed either.
            std::_Exit(0);
        }).detach();
        // Prints the address after binding, so with --porta 0 whoever started the server can read
        // the chosen port here.
        std::printf("ondalia-server: in ascolto su %s\n", server.urlPubblico().c_str());
        if (server.portaAmministrazione() > 0)
            std::printf("ondalia-server: amministrazione su http://127.0.0.1:%d\n", server.portaAmministrazione());
        // Into a pipe or a file stdout is fully buffered; without this the address would stay
        // unseen while ascolta() runs.
        std::fflush(stdout);
        server.ascolta();
        return 0;
    } catch (const std::exception &e) {
        // Reached for exceptions from the setup above as well as from serving, for instance when
        // the data folder cannot be created.
        std::fprintf(stderr, "ondalia-server: %s\n", e.what());
        return 1;
    }
}
