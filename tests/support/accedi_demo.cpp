// accedi-demo URL UTENTE < password: signs the account in on URL and keeps
// the session in the program's own secure store, as signing in from the
// window would, so that scripts can start the program signed in without a
// person (scripts/screenshots). The password comes on standard input only.
#include "api/sessione.h"
#include "api/sso.h"
#include "segreti/archivio_automatico.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<int> accedi(QString url, QString utente, QString password)
{
    try {
        const Sso::Accesso accesso = co_await Sso(url).accedi(utente, password);
        const auto archivio = ArchivioAutomatico::perIlProgramma();
        Sessione sessione(*archivio);
        co_await sessione.salva(accesso.token);
        if (accesso.account)
            co_await sessione.salvaAccount(*accesso.account);
        if (archivio->senzaPortachiavi()) {
            std::fputs("accedi-demo: nessun portachiavi risponde: la sessione non resterebbe\n", stderr);
            co_return 1;
        }
        co_return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "accedi-demo: %s\n", e.what());
        co_return 1;
    }
}

QCoro::Task<> esci(QCoro::Task<int> lavoro)
{
    QCoreApplication::exit(co_await std::move(lavoro));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ondalia")); // the program's folders and keyring
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3) {
        std::fputs("uso: accedi-demo URL UTENTE < file-con-la-password\n", stderr);
        return 2;
    }
    const QString password = QTextStream(stdin).readLine();
    QTimer::singleShot(0, &app, [&] { esci(accedi(argomenti[1], argomenti[2], password)); });
    return QCoreApplication::exec();
}
