/*
 * Runs a real ondalia-server as a child process for a test and talks to it over two loopback
 * ports. Construction fills a temporary folder with accounts and, unless the library is generated,
 * music; it then starts the process and learns both ports from what it prints. Logins use the main
 * port, while faults, plays, rescans and the presence count use the administration port. The
 * folder outlives each process, so a restart finds the same accounts and state. A failed start or
 * request throws std::runtime_error.
 */
#include "server_di_prova.h"

#include "attese.h"
#include "libreria_di_prova.h"

#include <httplib.h>

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace prova {

namespace {

void creaAccount(const QString &file, const QString &nome, const QString &stato)
{
    QProcess p;
    // Accounts are made with ONDALIA_SERVER even when the options name another program to serve
    // with.
    p.start(QStringLiteral(ONDALIA_SERVER),
            {u"account"_s, file, nome, u"--email"_s, nome + u"@prova.local"_s, u"--nome"_s,
             u"Utente "_s + nome, u"--stato"_s, stato, u"--iterazioni"_s, u"1000"_s});
    // The password travels on standard input, not among the arguments. QProcess buffers it and
    // closes the channel only after writing it, so closing right away loses nothing.
    p.write(ServerDiProva::password().toUtf8() + "\n");
    p.closeWriteChannel();
    // The exit code means something only once the process has finished, hence the order of the two
    // tests. A program that cannot start fails the first one.
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        throw std::runtime_error("creazione dell'account di prova non riuscita");
}

} // namespace

ServerDiProva::ServerDiProva()
    : ServerDiProva(Opzioni{})
{
}

ServerDiProva::ServerDiProva(Opzioni opzioni)
    : _opzioni(std::move(opzioni))
{
    const QDir d(_cartella.path());
    // A generated library needs no folder; avvia() makes the same test to choose between
    // --libreria-generata and --musica.
    if (_opzioni.libreriaGenerata.isEmpty()) {
        d.mkpath(u"musica"_s);
        copiaCartella(_opzioni.musica.isEmpty() ? libreriaDiProva() : _opzioni.musica, cartellaMusica());
    }
    // avvia() passes this same path to --account, so the two must change together.
    const QString account = d.filePath(u"account.json"_s);
    creaAccount(account, utente(), u"attivo"_s);
    creaAccount(account, utenteAltro(), u"attivo"_s);
    creaAccount(account, utenteBloccato(), u"bloccato"_s);
    creaAccount(account, utenteSospeso(), u"sospeso"_s);
    avvia();
}

ServerDiProva::~ServerDiProva()
{
    // Runs before the members are destroyed, so the server has been stopped by the time its
    // temporary folder is removed.
    ferma();
}

QString ServerDiProva::cartellaMusica() const
{
    return QDir(_cartella.path()).filePath(u"musica"_s);
}

void ServerDiProva::avvia()
{
    const QDir d(_cartella.path());
    // _porta is 0 at the first start and holds the reported port afterwards: a server that
    // reported 5000 is restarted with --porta 5000, and url() stays valid. The administration port
    // is requested as 0 each time, so it may change and is read again.
    QStringList argomenti{u"--account"_s, d.filePath(u"account.json"_s), u"--dati"_s, d.filePath(u"stato"_s),
                          u"--porta"_s, QString::number(_porta), u"--porta-amministrazione"_s, u"0"_s,
                          u"--durata-codice"_s, QString::number(_opzioni.durataCodice),
                          u"--attesa-remota"_s, QString::number(_opzioni.attesaRemota)};
    if (_opzioni.libreriaGenerata.isEmpty())
        argomenti << u"--musica"_s << cartellaMusica();
    else
        argomenti << u"--libreria-generata"_s << _opzioni.libreriaGenerata;
    if (!_opzioni.catalogo.isEmpty())
        argomenti << u"--catalogo"_s << _opzioni.catalogo;
    if (_opzioni.presenzaRemota > 0)
        argomenti << u"--presenza-remota"_s << QString::number(_opzioni.presenzaRemota);
    // Integers and seconds share one loop as doubles. QString::number writes 4.0 as "4" and 0.5 as
    // "0.5", so whole counts reach the command line without a decimal point. Zero leaves the
    // option out.
    const std::pair<const char *, double> presenza[] = {{"--consegna-remota", _opzioni.consegnaRemota},
                                                        {"--oblio-remoto", _opzioni.oblioRemoto},
                                                        {"--dispositivi-remoti", _opzioni.dispositiviRemoti},
                                                        {"--attese-remote", _opzioni.atteseRemote},
                                                        {"--durata-token", _opzioni.durataToken},
                                                        {"--tempo-richiesta", _opzioni.tempoRichiesta},
                                                        {"--fili", _opzioni.fili}};
    for (const auto &[opzione, valore] : presenza)
        if (valore > 0)
            argomenti << QString::fromLatin1(opzione) << QString::number(valore);
    if (!_opzioni.rilasci.isEmpty())
        argomenti << u"--rilasci"_s << _opzioni.rilasci;
    if (_opzioni.maxCaricamentoMb > 0)
        argomenti << u"--max-caricamento"_s << QString::number(_opzioni.maxCaricamentoMb);

    _processo = std::make_unique<QProcess>();
    // Errors go straight to the test's own error stream, which leaves standard output for the
    // lines parsed below.
    _processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _processo->start(_opzioni.programma.isEmpty() ? QStringLiteral(ONDALIA_SERVER) : _opzioni.programma, argomenti);
    QByteArray uscita;
    static const QRegularExpression ascolto(u"in ascolto su (http://[^\\s]+):(\\d+)"_s);
    static const QRegularExpression admin(u"amministrazione su http://127.0.0.1:(\\d+)"_s);
    const bool pronto = aspettaFinche(
        [&] {
            // Output is accumulated because a line may arrive in pieces. The wait also ends when
            // the process dies, so the check below still needs both matches. The listening line
            // must have been read by the time the administration line is.
            uscita += _processo->readAllStandardOutput();
            return admin.match(QString::fromUtf8(uscita)).hasMatch()
                   || _processo->state() == QProcess::NotRunning;
        },
        60s);
    const auto m = ascolto.match(QString::fromUtf8(uscita));
    const auto a = admin.match(QString::fromUtf8(uscita));
    if (!pronto || !m.hasMatch() || !a.hasMatch())
        throw std::runtime_error("ondalia-server non è partito: " + uscita.toStdString());
    _porta = m.captured(2).toInt();
    _url = m.captured(1) + u':' + m.captured(2);
    _portaAmministrazione = a.captured(1).toInt();
}

void ServerDiProva::ferma()
{
    // Makes a second stop harmless, such as the destructor's after a test has stopped the server
    // itself.
    if (!_processo)
        return;
    _processo->terminate();
    // The server gets 5 seconds to close in its own way before it is killed.
    if (!_processo->waitForFinished(5000)) {
        _processo->kill();
        _processo->waitForFinished(5000);
    }
    _processo.reset();
}

void ServerDiProva::riavvia()
{
    // Does nothing if the server is already stopped, so this also starts it again after ferma().
    ferma();
    avvia();
}

QString ServerDiProva::token(const QString &nome)
{
    httplib::Client c("127.0.0.1", _porta);
    const QByteArray corpo = QJsonDocument(QJsonObject{{u"identifier"_s, nome}, {u"password"_s, password()}})
                                 .toJson(QJsonDocument::Compact);
    auto r = c.Post("/api/auth/login", corpo.toStdString(), "application/json");
    if (!r || r->status != 200)
        throw std::runtime_error("accesso di prova non riuscito");
    // An answer without a token string gives an empty result, not an exception.
    return QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object().value(u"token").toString();
}

void ServerDiProva::amministra(const char *metodo, const char *percorso, const QByteArray &corpo)
{
    httplib::Client c("127.0.0.1", _portaAmministrazione);
    // string_view compares the text, where == on the raw pointers would compare addresses. Any
    // method other than DELETE is sent as POST, and a DELETE carries no body.
    httplib::Result r = std::string_view(metodo) == "DELETE"
                            ? c.Delete(percorso)
                            : c.Post(percorso, corpo.toStdString(), "application/json");
    if (!r || r->status != 204)
        throw std::runtime_error(std::string("amministrazione del server di prova non riuscita: ") + percorso);
}

void ServerDiProva::guasto(const QJsonObject &g)
{
    amministra("POST", "/guasti", QJsonDocument(g).toJson(QJsonDocument::Compact));
}

void ServerDiProva::togliGuasti()
{
    amministra("DELETE", "/guasti");
}

void ServerDiProva::ascolti(const QJsonArray &ascolti)
{
    const QJsonObject corpo{{u"utente"_s, utente()}, {u"ascolti"_s, ascolti}};
    amministra("POST", "/ascolti", QJsonDocument(corpo).toJson(QJsonDocument::Compact));
}

void ServerDiProva::riscansiona()
{
    amministra("POST", "/riscansiona");
}

int ServerDiProva::dispositiviRicordati()
{
    httplib::Client c("127.0.0.1", _portaAmministrazione);
    const httplib::Result r = c.Get("/presenza");
    if (!r || r->status != 200)
        throw std::runtime_error("amministrazione del server di prova non riuscita: /presenza");
    // A missing or non-numeric count gives -1, which cannot be confused with 0 devices remembered.
    return QJsonDocument::fromJson(QByteArray::fromStdString(r->body)).object().value(u"dispositivi").toInt(-1);
}

} // namespace prova
