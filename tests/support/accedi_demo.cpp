// accedi-demo URL UTENTE < password: signs the account in on URL and keeps
// the session in the program's own secure store, as signing in from the
// window would, so that scripts can start the program signed in without a
// person (scripts/screenshots). The password comes on standard input only.
// An account with no playlist and no favourites gets a few of each, so the
// pictures show those pages with something in them.
#include "api/api.h"
#include "api/sessione.h"
#include "api/sso.h"
#include "segreti/archivio_automatico.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

QString nomePlaylist()
{
    return QStringLiteral("Strade di notte");
}

QCoro::Task<> riempi(const Api &api)
{
    const QList<BranoRef> brani = co_await api.brani();
    const QList<Playlist> liste = co_await api.playlist();
    if (liste.isEmpty() && !brani.isEmpty()) {
        const QString nome = nomePlaylist();
        const Playlist nuova = co_await api.creaPlaylist(nome);
        for (qsizetype i = 0; i < brani.size() && i < 8; ++i)
            co_await api.aggiungiAPlaylist(nuova.id, brani[i]->id);
    }
    const QStringList preferiti = co_await api.preferiti();
    if (preferiti.isEmpty())
        for (qsizetype i = brani.size() - 1; i >= 0 && i >= brani.size() - 5; --i)
            co_await api.impostaPreferito(brani[i]->id, true);
}

QCoro::Task<int> accedi(QString url, QString utente, QString password, QNetworkAccessManager *http)
{
    try {
        const Sso::Accesso accesso = co_await Sso(url).accedi(utente, password);
        const auto archivio = ArchivioAutomatico::perIlProgramma();
        Sessione sessione(*archivio);
        co_await sessione.salva(accesso.token);
        if (accesso.account)
            co_await sessione.salvaAccount(*accesso.account);
        const Api api(accesso.token, url, *http);
        co_await riempi(api);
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
    QNetworkAccessManager http;
    QTimer::singleShot(0, &app, [&] { esci(accedi(argomenti[1], argomenti[2], password, &http)); });
    return QCoreApplication::exec();
}
