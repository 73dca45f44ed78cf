/*
 * Drives the running app through a scripted list of steps and leaves a text report and PNG
 * pictures in one folder. avviaProva() takes the settings from the environment, builds the Prova
 * and starts esegui(), a coroutine that waits for the library and the shell, then hands the step
 * names one after another to passo(). A step mostly emits a signal on the shell's hooks or calls a
 * service, then waits a time from _tempi for the result to show. The process's trace slot points
 * at the report while the steps run. A step that throws is written down and the run goes on.
 */
#include "prova/prova.h"

#include "aggiunte/aggiunte.h"
#include "api/errori.h"
#include "asincrono/prossimo_segnale.h"
#include "player/lettore.h"
#include "prova/fuoco.h"
#include "prova/ganci_guscio.h"
#include "prova/passi_prova.h"
#include "stato/stato.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

Q_LOGGING_CATEGORY(logProva, "ondalia.prova")

using namespace Qt::StringLiterals;
using passiProva::Passo;

namespace {

// A navigator (`Navigatore`) as the run sees it: something that says
// whether it can go back and goes back.
bool navigatore(const QQuickItem *elemento)
{
    // Recognised through the meta-object, so no QML type is named here: renaming the property or
    // giving chiudi() a parameter makes the item invisible to the steps "indietro" and "chiudi".
    return elemento->metaObject()->indexOfProperty("puoChiudere") >= 0
        && elemento->metaObject()->indexOfMethod("chiudi()") >= 0;
}

// The outermost navigator in the window.
QQuickItem *navigatoreRadice(const QQuickWindow &finestra)
{
    // Breadth first, one level of the item tree at a time, so the first match is the one nearest
    // the window's root.
    QList<QQuickItem *> livello{finestra.contentItem()};
    while (!livello.isEmpty()) {
        QList<QQuickItem *> sotto;
        for (QQuickItem *elemento : livello) {
            if (navigatore(elemento))
                return elemento;
            sotto.append(elemento->childItems());
        }
        livello = sotto;
    }
    return nullptr;
}

// The navigator around the focused element.
QQuickItem *navigatoreDelFuoco(const QQuickWindow &finestra)
{
    // Starts at the focused item itself and climbs, so the innermost navigator wins. Without focus
    // the loop never runs and the answer is null.
    for (QQuickItem *e = finestra.activeFocusItem(); e; e = e->parentItem())
        if (navigatore(e))
            return e;
    return nullptr;
}

// A null navigator, or one that cannot go back, is left alone without an error, so the step still
// counts as ok.
void indietroSePuoi(QQuickItem *navigatore)
{
    if (navigatore && navigatore->property("puoChiudere").toBool())
        QMetaObject::invokeMethod(navigatore, "chiudi");
}

// A dialog over the window (the settings panel) closes on Escape.
// C++ exceptions carry no stack trace: the report names the exception's type.
QString tipoEccezione(const std::type_info &tipo)
{
    int stato = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // stato is not 0 and the raw name is used instead.
    std::unique_ptr<char, void (*)(void *)> nome(abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &stato), std::free);
    return u"    ("_s + QString::fromLatin1(stato == 0 ? nome.get() : tipo.name()) + u')';
}

// A missing key arrives as Undefined and, like null, arrays and objects, is written as "null", so
// the report line keeps its shape.
QString testoJson(const QJsonValue &valore)
{
    switch (valore.type()) {
    case QJsonValue::Bool:
        return valore.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double:
        return QString::number(valore.toDouble());
    case QJsonValue::String:
        return valore.toString();
    default:
        return u"null"_s;
    }
}

// The upload's answer: the track under "track" when the server nests it,
// else at the top (ondalia-server answers {"duplicate", "id"}).
QString rigaCarica(const QJsonObject &risposta)
{
    // "duplicate" is read from the top level in both shapes. For example {"duplicate": true,
    // "track": {"id": "7"}} gives "carica: duplicate=true track=7 null", the title being absent.
    const QJsonObject brano = risposta.value(u"track"_s).isObject() ? risposta.value(u"track"_s).toObject() : risposta;
    return u"carica: duplicate="_s + testoJson(risposta.value(u"duplicate"_s)) + u" track="_s
        + testoJson(brano.value(u"id"_s)) + u' ' + testoJson(brano.value(u"title"_s));
}

// The first album that is not a single, else the first album; empty without albums.
QList<BranoRef> albumDaSuonare(const Libreria *libreria)
{
    if (!libreria || libreria->elencoAlbum.isEmpty())
        return {};
    for (const AlbumRef &album : libreria->elencoAlbum)
        if (album->brani.size() != 1)
            return album->brani;
    return libreria->elencoAlbum.first()->brani;
}

// The text travels as UTF-8 and esegui() reads what() back as UTF-8, so accents and «» survive.
std::runtime_error errore(const QString &testo)
{
    return std::runtime_error(testo.toStdString());
}

} // namespace

// _registro takes its path from the member _cartella, because the parameter has already been moved
// from. That relies on _cartella being declared before _registro. The file is only named here;
// esegui() opens it.
Prova::Prova(ServiziProva servizi, QString cartella, QStringList passi, QString fileDoppione, TempiProva tempi,
             QObject *parent)
    : QObject(parent)
    , _s(std::move(servizi))
    , _cartella(std::move(cartella))
    , _passi(std::move(passi))
    , _fileDoppione(std::move(fileDoppione))
    , _tempi(tempi)
    , _registro(QDir(_cartella).filePath(u"prova.log"_s))
{
    // Relayed as a signal of this object, which scatta() waits on. With a threaded render loop
    // frameSwapped comes from the render thread, and the automatic connection then queues it to
    // this object's thread.
    connect(&_s.finestra, &QQuickWindow::frameSwapped, this, &Prova::fotogrammaMostrato);
}

Prova::~Prova()
{
    // The slot belongs to the process and its function captures `this`, so it must not outlive the
    // run.
    _s.traccia = nullptr;
}

void Prova::tracciaQui()
{
    _s.traccia = [this](const QString &riga) { scrivi(riga); };
}

void Prova::scrivi(const QString &riga)
{
    // Flushed line by line, so the report holds everything up to the last step even if the program
    // dies in the next one.
    _registro.write((riga + u'\n').toUtf8());
    _registro.flush();
}

QCoro::Task<> Prova::attendi(std::chrono::milliseconds durata)
{
    co_await asincrono::pausa(this, durata);
}

QCoro::Task<> Prova::esegui()
{
    // Opening a file does not create its folder, so this comes before open().
    QDir().mkpath(_cartella);
    // With the default times this looks up to 60 times, 500 ms apart, so about 30 seconds. After
    // that the run goes on even if the app is not ready.
    for (int i = 0; i < _tempi.tentativi && !(_s.stato.libreria() && _s.ganci.sezioneAttiva()); ++i)
        co_await attendi(_tempi.controllo);
    co_await attendi(_tempi.dopoPronta);

    // Truncate drops the report of an earlier run in the same folder.
    if (!_registro.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qCWarning(logProva).noquote() << "non riesco a scrivere" << _registro.fileName();
    scrivi(passiProva::rigaInizio(QDateTime::currentDateTime()));
    tracciaQui();

    for (const QString &nome : _passi) {
        // Assumed ok, and replaced only if the step throws.
        QString esito = passiProva::rigaOk(nome);
        try {
            co_await passo(nome);
        } catch (const ErroreApi &e) {
            esito = passiProva::rigaErrore(nome, e.messaggio(), tipoEccezione(typeid(e)));
        } catch (const std::exception &e) {
            // typeid on the reference gives the thrown type, not the caught one: an error from
            // errore() is reported as "(std::runtime_error)".
            esito = passiProva::rigaErrore(nome, QString::fromStdString(e.what()), tipoEccezione(typeid(e)));
        }
        scrivi(esito);
    }

    scrivi(u"fine"_s);
    // Cleared before the file closes, so a late trace line does not reach a closed report.
    // finita() comes last because its listener may end the program.
    _s.traccia = nullptr;
    _registro.close();
    emit finita();
}

namespace {
QString nomeFotoGruppo(int gruppo)
{
    return u"impostazioni-"_s + QString::number(gruppo);
}
} // namespace

// The name is taken by value, so the coroutine keeps its own copy across the waits. Exceptions are
// left to esegui(), which turns them into the step's error line.
QCoro::Task<> Prova::passo(QString nome)
{
    const Passo p = passiProva::classifica(nome);
    switch (p.tipo) {
    case Passo::sezione: {
        emit _s.ganci.sezioneRichiesta(p.numero);
        co_await attendi(_tempi.sezione);
        const QString foto = u"sezione-"_s + QString::number(p.numero);
        co_await scatta(foto);
        break;
    }
    case Passo::impostazioni: {
        emit _s.ganci.impostazioniRichieste();
        co_await attendi(_tempi.impostazioni);
        // At the top, then scrolled to each group after the first.
        const QString foto = u"impostazioni"_s;
        co_await scatta(foto);
        for (int gruppo = 1; gruppo < GanciGuscio::gruppiImpostazioni; ++gruppo) {
            emit _s.ganci.gruppoImpostazioniRichiesto(gruppo);
            co_await attendi(_tempi.dopoChiusura);
            const QString fotoGruppo = nomeFotoGruppo(gruppo);
            co_await scatta(fotoGruppo);
        }
        // Closed only after the last group, since all the pictures are taken in the same opened
        // panel.
        chiudiDialogo();
        co_await attendi(_tempi.dopoChiusura);
        break;
    }
    case Passo::dispositivi: {
        emit _s.ganci.dispositiviRichiesti();
        const QString foto = u"dispositivi"_s;
        co_await fotografaPannello(foto);
        break;
    }
    case Passo::ascolto: {
        // Makes sure the player has a current track before its page is asked for.
        co_await qualcosaSuona();
        emit _s.ganci.inAscoltoRichiesto();
        co_await attendi(_tempi.inAscolto);
        const QString foto = u"in-ascolto"_s;
        co_await scatta(foto);
        break;
    }
    case Passo::testo:
        co_await qualcosaSuona();
        break;
    case Passo::vista:
        emit _s.ganci.vistaInAscoltoRichiesta(p.nome);
        co_await attendi(_tempi.inAscolto);
        break;
    case Passo::pagina:
        emit _s.ganci.paginaRichiesta(p.nome);
        co_await attendi(_tempi.sezione);
        break;
    case Passo::ricerca:
        emit _s.ganci.ricercaRichiesta(p.nome);
        co_await attendi(_tempi.sezione);
        break;
    case Passo::codaSposta:
    case Passo::codaTogli:
        co_await modificaCoda(p.tipo == Passo::codaSposta);
        break;
    case Passo::accessoSbagliato:
        co_await accessoSbagliato();
        break;
    case Passo::notte:
        // An empty function skips the wait as well, and the step is reported as ok.
        if (_s.apriNotte) {
            _s.apriNotte();
            co_await attendi(_tempi.notte);
        }
        break;
    case Passo::indietro:
        // The navigator around the focus goes back here, while "chiudi" below acts on the
        // outermost one whatever has the focus.
        indietroSePuoi(navigatoreDelFuoco(_s.finestra));
        co_await attendi(_tempi.indietro);
        break;
    case Passo::chiudi:
        indietroSePuoi(navigatoreRadice(_s.finestra));
        co_await attendi(_tempi.indietro);
        break;
    case Passo::tasto:
        tasto(p.numero);
        // A confirm key gets the longer wait, 1500 ms against 450 ms by default.
        co_await attendi(p.numero == Qt::Key_Select ? _tempi.dopoOk : _tempi.dopoFreccia);
        break;
    case Passo::aggiorna:
        co_await aggiorna();
        break;
    case Passo::fintoAggiornamento:
        if (_s.aggiornamenti.finto) {
            _s.aggiornamenti.finto();
            co_await attendi(_tempi.fintoAggiornamento);
        }
        break;
    case Passo::fuoco: {
        const QString riga = fuoco::descrivi(_s.finestra);
        if (riga.isEmpty())
            throw errore(u"nessun elemento ha il fuoco"_s);
        scrivi(riga);
        break;
    }
    case Passo::doppione:
        co_await doppione();
        break;
    case Passo::foto:
        co_await scatta(p.nome);
        break;
    case Passo::attesa:
        // Negative stands for a missing number; zero is accepted.
        if (p.numero < 0)
            throw errore(u"attesa senza un numero di millisecondi"_s);
        co_await attendi(std::chrono::milliseconds(p.numero));
        break;
    case Passo::aggiungi:
        co_await aggiungi();
        break;
    case Passo::cercaCanzone:
        co_await cercaCanzone(p.nome);
        break;
    case Passo::scorri:
        if (p.numero < 0)
            throw errore(u"scorri senza un numero di pixel"_s);
        emit _s.ganci.scorrimentoRichiesto(p.numero);
        co_await attendi(_tempi.dopoFreccia);
        break;
    case Passo::svuota:
        co_await svuota();
        break;
    // Nothing is done, yet esegui() still writes the ok line for it.
    case Passo::altro:
        break;
    }
}

// Looks before each pause, so a condition already true returns at once. By default it gives up
// after 600 pauses of 200 ms, without throwing: the caller goes on either way.
QCoro::Task<> Prova::attendiFinche(std::function<bool()> condizione)
{
    const auto passo = std::chrono::milliseconds(200);
    for (auto atteso = std::chrono::milliseconds(0); !condizione() && atteso < _tempi.caricamento; atteso += passo)
        co_await attendi(passo);
}

namespace {

QCoro::Task<QStringList> subito(QStringList file)
{
    co_return file;
}

// The function keeps its own copy of the list and passes a copy to subito(), whose coroutine frame
// then owns it. The lambda is not a coroutine itself, so no suspended code depends on its
// captures.
std::function<QCoro::Task<QStringList>()> rispostaFissa(QStringList file)
{
    return [file] { return subito(file); };
}

// Captures a reference: the Aggiunte must stay alive as long as the returned function is used.
std::function<bool()> caricamentoFinito(const Aggiunte &aggiunte)
{
    return [&aggiunte] { return !aggiunte.inCorso(); };
}

} // namespace

// The upload as the user starts it, the picker answered with `canzoni`: a
// picture while it runs and one of the summary.
QCoro::Task<> Prova::aggiungi()
{
    if (!_s.aggiunte)
        co_return;
    if (canzoni.isEmpty())
        throw errore(u"ONDALIA_PROVA_CANZONI non nomina alcun file"_s);
    // The fixed answer must be in place before aggiungiCanzoni() asks for files, and is taken away
    // only after the wait for the upload.
    _s.aggiunte->scegliFile = rispostaFissa(canzoni);
    _s.aggiunte->aggiungiCanzoni();
    co_await attendi(_tempi.dopoFreccia);
    const QString durante = u"aggiungi-avviso"_s;
    co_await scatta(durante);
    co_await attendiFinche(caricamentoFinito(*_s.aggiunte));
    _s.aggiunte->scegliFile = nullptr;
    scrivi(u"aggiungi: "_s + _s.stato.avviso());
    const QString dopo = u"aggiungi-riepilogo"_s;
    co_await scatta(dopo);
}

// The search dialog while it searches and once it has answered, then closed.
QCoro::Task<> Prova::cercaCanzone(QString testo)
{
    // The counter keeps the pictures of several searches apart: the first gives "cerca-1-in-corso"
    // and "cerca-1-esito", the second starts with "cerca-2".
    const QString nome = u"cerca-"_s + QString::number(++_ricerche);
    emit _s.ganci.cercaCanzoneRichiesta(testo);
    co_await attendi(_tempi.impostazioni);
    const QString durante = nome + u"-in-corso"_s;
    co_await scatta(durante);
    co_await attendi(_tempi.ricercaOnline);
    const QString dopo = nome + u"-esito"_s;
    co_await scatta(dopo);
    chiudiDialogo();
    co_await attendi(_tempi.dopoChiusura);
}

// The picture is taken while the question is still open; only then is it confirmed through the
// shell.
QCoro::Task<> Prova::svuota()
{
    emit _s.ganci.svuotaRichiesto();
    co_await attendi(_tempi.impostazioni);
    const QString domanda = u"svuota-conferma"_s;
    co_await scatta(domanda);
    emit _s.ganci.confermaRichiesta();
    co_await attendi(_tempi.sezione);
}

// A panel just asked for: its picture once it has come in, then closed.
QCoro::Task<> Prova::fotografaPannello(QString foto)
{
    co_await attendi(_tempi.impostazioni);
    co_await scatta(foto);
    chiudiDialogo();
    co_await attendi(_tempi.dopoChiusura);
}

// Through the shell, not with Esc: under Xvfb no window manager activates the
// window, so it has no focused item and a key reaches nothing.
void Prova::chiudiDialogo()
{
    emit _s.ganci.chiusuraDialogoRichiesta();
}

QCoro::Task<> Prova::scatta(QString nome)
{
    co_await attendi(_tempi.primaFoto);
    // Asks for a new frame. A still scene may otherwise draw none, and the wait below would last
    // until its limit.
    _s.finestra.update();
    co_await asincrono::prossimoSegnale(this, &Prova::fotogrammaMostrato, _tempi.fotogramma);
    const QImage immagine = _s.finestra.grabWindow();
    if (immagine.isNull())
        co_return; // nothing drawn yet: no picture
    // The step's name is the file name, so a second picture with the same name replaces the first.
    const QString percorso = QDir(_cartella).filePath(nome + u".png"_s);
    if (!immagine.save(percorso, "PNG"))
        throw errore(u"non riesco a salvare "_s + percorso);
    std::fputs(qPrintable(u"prova: "_s + nome + u'\n'), stdout);
    // Standard output is usually buffered when it goes to a pipe, so the flush lets a reader see
    // the line as soon as the picture is on disk.
    std::fflush(stdout);
}

QCoro::Task<> Prova::qualcosaSuona()
{
    const int indice = _s.lettore.indice();
    // An index inside the queue means there is a current track, and what is queued is left
    // untouched.
    if (indice >= 0 && indice < _s.lettore.coda().size())
        co_return;
    const QList<BranoRef> brani = albumDaSuonare(_s.stato.libreria().get());
    if (brani.isEmpty())
        co_return;
    _s.lettore.riproduci(brani);
    co_await attendi(_tempi.partenza);
}

// Two lines, the queue as the player holds it and the playlist as the engine has it, so that a
// difference can be seen in the report.
void Prova::scriviCoda(const QString &quando)
{
    scrivi(passiProva::rigaCoda(quando, passiProva::idCoda(idDi(_s.lettore.coda()))));
    scrivi(passiProva::rigaMpv(quando, passiProva::idMotore(_s.lettore.playlistMpv())));
}

QCoro::Task<> Prova::modificaCoda(bool sposta)
{
    scriviCoda(u"prima"_s);
    const int indice = _s.lettore.indice();
    // Positions are relative to the current track: with indice 2 the calls are sposta(5, 3) or
    // togli(3). The queue therefore needs enough tracks after the current one.
    if (sposta)
        co_await _s.lettore.sposta(indice + 3, indice + 1);
    else
        co_await _s.lettore.togli(indice + 1);
    // The engine follows an edit with some delay, so both lists are read again only after this
    // wait.
    co_await attendi(_tempi.coda);
    scriviCoda(u"dopo"_s);
    scrivi(passiProva::rigaUguali(passiProva::idCoda(idDi(_s.lettore.coda())),
                                  passiProva::idMotore(_s.lettore.playlistMpv())));
}

QCoro::Task<> Prova::accessoSbagliato()
{
    // Stands unless accedi() throws. The refusal is caught here, so the expected outcome does not
    // turn into a step error.
    QString riga = u"accesso: ENTRATO (inatteso)"_s;
    const QString utente = u"utente-che-non-esiste-prova"_s;
    const QString password = u"password-sbagliata"_s;
    try {
        co_await _s.sso.accedi(utente, password);
    } catch (const ErroreApi &e) {
        riga = u"accesso: rifiutato come previsto -> "_s + e.messaggio();
    } catch (const std::exception &e) {
        riga = u"accesso: rifiutato come previsto -> "_s + QString::fromStdString(e.what());
    }
    scrivi(riga);
}

QCoro::Task<> Prova::aggiorna()
{
    const AggiornamentiProva &a = _s.aggiornamenti;
    // Only this function is tested. Whoever sets it must set versioneAttuale, installa and
    // messaggio too, since calling an empty std::function throws.
    if (!a.controlla)
        co_return;
    const std::optional<QString> trovata = co_await a.controlla();
    scrivi(u"aggiorna: attuale "_s + a.versioneAttuale() + u", disponibile "_s + trovata.value_or(u"null"_s));
    // Without a version found the report says "disponibile null" and nothing is installed; the
    // service's message is written in both cases.
    if (trovata)
        co_await a.installa();
    scrivi(u"aggiorna: "_s + a.messaggio());
}

QCoro::Task<> Prova::doppione()
{
    if (!QFileInfo(_fileDoppione).isReadable())
        throw errore(u"non riesco a leggere «"_s + _fileDoppione + u"»"_s);
    // This shared pointer keeps the Api alive during the upload, even if the state lets go of its
    // own meanwhile.
    const std::shared_ptr<const Api> api = _s.stato.api();
    if (!api)
        throw errore(u"nessuna sessione"_s);
    const QString nome = QFileInfo(_fileDoppione).fileName();
    const QJsonObject risposta = co_await api->carica(_fileDoppione, nome);
    scrivi(rigaCarica(risposta));
}

// sendEvent delivers before it returns, so the events can live on the stack. Press and release go
// as a pair, as a real key would send them.
void Prova::tasto(int tasto)
{
    const auto chiave = static_cast<Qt::Key>(tasto);
    QKeyEvent premuto(QEvent::KeyPress, chiave, Qt::NoModifier);
    QCoreApplication::sendEvent(&_s.finestra, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, chiave, Qt::NoModifier);
    QCoreApplication::sendEvent(&_s.finestra, &rilasciato);
}

std::unique_ptr<Prova> avviaProva(ServiziProva servizi, const QProcessEnvironment &ambiente)
{
    // An unset variable and an empty one are alike: no run, and the caller gets null.
    const QString cartella = ambiente.value(u"ONDALIA_PROVA"_s);
    if (cartella.isEmpty())
        return nullptr;
    auto prova = std::make_unique<Prova>(std::move(servizi), cartella,
                                         passiProva::leggiPassi(ambiente.value(u"ONDALIA_PROVA_PASSI"_s)),
                                         ambiente.value(u"ONDALIA_PROVA_FILE"_s));
    // The separator is the platform's own, ":" on Unix and ";" on Windows; empty pieces are
    // dropped. If nothing is left, the step "aggiungi" fails with its own message.
    prova->canzoni = ambiente.value(u"ONDALIA_PROVA_CANZONI"_s).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    if (ambiente.value(u"ONDALIA_PROVA_ESCI"_s) == u"1")
        QObject::connect(prova.get(), &Prova::finita, prova.get(), [] { QCoreApplication::exit(0); });
    // The coroutine starts at once and runs to its first wait inside this call, so the songs and
    // the exit connection are set before it. The rest runs from the event loop on the returned
    // object, which the caller owns.
    prova->esegui();
    return prova;
}
