/*
 * Runs sign-in by two routes, a web page approved in the browser or by QR code and a form for name
 * and password, and derives the screen's texts and layout from a few shared fields. Both routes
 * end by handing a token to _tokenOttenuto. Opening, cancelling, apriModulo and a new browser
 * attempt each raise _tentativo; the browser coroutines keep the number they started with and
 * leave after a wait once it no longer matches.
 */
#include "schermi/accesso.h"

#include "api/sessione.h"
#include "asincrono/orologio.h"
#include "asincrono/prossimo_segnale.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(logAccesso, "ondalia.accesso")

using namespace Qt::StringLiterals;

namespace {

// The verification page comes from the server: only a web page is opened or
// shown, never another scheme the system would hand to some other program.
bool paginaWeb(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

Accesso::Accesso(ServiziAccesso servizi, TempiAccesso tempi, QObject *parent)
    : QObject(parent)
    , apriNelBrowser([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , _sso(std::move(servizi.sso))
    , _sessione(servizi.sessione)
    , _tokenOttenuto(std::move(servizi.tokenOttenuto))
    , _tv(servizi.tv)
    , _tempi(tempi)
    , _credenziali(_sso, [this](QString token, std::optional<AccountOrbila> account) {
        return conCredenziali(std::move(token), std::move(account));
    })
{
}

// Like the setters below, emits cambiato only when the value really differs.
void Accesso::setCaricamento(bool valore)
{
    if (valore == _caricamento)
        return;
    _caricamento = valore;
    emit cambiato();
}

void Accesso::setErrore(const QString &testo)
{
    if (testo == _errore)
        return;
    _errore = testo;
    emit cambiato();
}

void Accesso::setPerche(const QString &testo)
{
    if (testo == _perche)
        return;
    _perche = testo;
    emit cambiato();
}

void Accesso::setAltro(bool valore)
{
    if (valore == _altro)
        return;
    // Going back to false leaves an open form in place; apri() is what resets it.
    _altro = valore;
    // Asking for another account goes straight to the form: the browser may
    // still be signed in as the previous one. A television shows its code.
    if (_altro && !_tv && !_modulo)
        mostraModulo();
    emit cambiato();
}

// Loading hides an error, and an error hides the form or the choices.
QString Accesso::vista() const
{
    if (_caricamento)
        return u"caricamento"_s;
    if (!_errore.isEmpty())
        return u"errore"_s;
    return _modulo ? u"modulo"_s : u"scelte"_s;
}

QString Accesso::impaginazione() const
{
    if (!_tv || _caricamento || !_errore.isEmpty())
        return u"scheda"_s;
    if (!_indirizzoQr.isEmpty())
        return u"tvQr"_s;
    return _modulo ? u"tvModulo"_s : u"scheda"_s;
}

QString Accesso::istruzioneModulo() const
{
    if (_altro)
        return u"Scrivi nome utente (o email) e password dell'altro account: il browser potrebbe essere ancora entrato "
               u"con quello di prima."_s;
    if (_tv)
        return u"Scrivi nome utente (o email) e password del tuo account Orbila con la tastiera sullo schermo."_s;
    return u"Scrivi nome utente (o email) e password del tuo account Orbila."_s;
}

// The QR code is tested first because _inAttesa is also true while the code is showing.
QString Accesso::rigaScelte() const
{
    if (!_indirizzoQr.isEmpty())
        return u"Inquadra il codice col telefono e conferma l'accesso: la TV entra da sola."_s;
    if (_inAttesa)
        return u"Conferma l'accesso nella pagina che si e' aperta nel browser."_s;
    return u"Accedi con il tuo account Orbila per ascoltare la libreria."_s;
}

QString Accesso::linkBrowser() const
{
    return _tv ? u"Usa il codice QR"_s : u"Accedi con Orbila dal browser"_s;
}

QString Accesso::linkModulo() const
{
    return _inAttesa ? u"Usa nome utente e password"_s : u"Accedi con nome utente e password"_s;
}

void Accesso::apri()
{
    ++_tentativo;
    _inAttesa = false;
    _avviso.clear();
    _indirizzoQr.clear();
    // Cleared before mostraModulo(), which empties the form only if it was not already showing.
    _modulo = false;
    if (_altro && !_tv)
        mostraModulo();
    emit cambiato();
}

void Accesso::annulla()
{
    // A running browser attempt is not interrupted here; it finds the number changed after its
    // current wait and leaves without touching the state.
    ++_tentativo;
    _inAttesa = false;
    _indirizzoQr.clear();
    emit cambiato();
}

void Accesso::apriModulo()
{
    ++_tentativo;
    _inAttesa = false;
    _indirizzoQr.clear();
    _avviso.clear();
    mostraModulo();
    emit cambiato();
}

// Emits nothing itself: its callers emit cambiato once their other fields are set.
void Accesso::mostraModulo()
{
    if (!_modulo)
        _credenziali.azzera(); // a form that appears starts empty
    _modulo = true;
}

bool Accesso::mostraPagina(const QString &indirizzo)
{
    const QUrl url(indirizzo);
    if (!paginaWeb(url)) {
        qCWarning(logAccesso) << "pagina di verifica non valida:" << indirizzo;
        return false;
    }
    // A television never tries the browser; elsewhere the QR code is the fallback when the browser
    // does not open.
    if (_tv || !apriNelBrowser(url))
        _indirizzoQr = indirizzo;
    emit cambiato();
    return true;
}

QCoro::Task<> Accesso::accediDalBrowser()
{
    // The object may be destroyed during any co_await, so vivo is tested before a member is read,
    // _tentativo included.
    QPointer<Accesso> vivo(this);
    const int t = ++_tentativo;
    _inAttesa = true;
    _modulo = false;
    _avviso.clear();
    _indirizzoQr.clear();
    emit cambiato();

    // Stays empty when the start throws, so a failed start and a rejected address share the same
    // notice below.
    std::optional<Sso::Avvio> avvio;
    try {
        avvio = co_await _sso.avvia();
    } catch (const std::exception &e) {
        qCInfo(logAccesso) << "avvio dell'accesso non riuscito:" << e.what();
    }
    if (!vivo || t != _tentativo)
        co_return;
    if (avvio && mostraPagina(avvio->url)) {
        co_await attendiApprovazione(avvio->codice, t);
    } else {
        _avviso = QString::fromUtf8(ModuloCredenziali::testoSenzaRete);
        emit cambiato();
    }
    if (vivo)
        finisci(t);
}

// The code is taken by value so that it lives in the coroutine's frame across the waits.
QCoro::Task<> Accesso::attendiApprovazione(QString codice, int t)
{
    QPointer<Accesso> vivo(this);
    const std::int64_t inizio = orologioConSospensioneMs();
    // Tested before the pause, so the last poll can fall past the limit: with a limit of 10 s,
    // pauses of 3 s and instant answers, polls come at 3, 6, 9 and 12 s.
    while (orologioConSospensioneMs() - inizio < _tempi.limite.count()) {
        co_await asincrono::pausa(this, _tempi.intervallo);
        if (!vivo || t != _tentativo)
            co_return;
        std::optional<Sso::Interrogazione> risposta;
        try {
            risposta = co_await _sso.interroga(codice);
        } catch (const std::exception &e) {
            qCDebug(logAccesso) << "verifica saltata:" << e.what();
        }
        if (!vivo || t != _tentativo)
            co_return;
        if (!risposta)
            continue; // a failed poll is skipped
        // Approval without a token does not count; like any status other than "expired", it leads
        // to another round.
        if (risposta->stato == QLatin1String("approved") && risposta->token) {
            co_await _tokenOttenuto(*risposta->token);
            co_return;
        }
        if (risposta->stato == QLatin1String("expired")) {
            _avviso = QString::fromUtf8(testoCodiceScaduto);
            emit cambiato();
            co_return;
        }
    }
    _avviso = QString::fromUtf8(testoTempoScaduto);
    emit cambiato();
}

// Does nothing for an outdated attempt, whose fields now belong to a newer one. _avviso is left
// alone, so the notice explaining a failure stays visible.
void Accesso::finisci(int t)
{
    if (t != _tentativo)
        return;
    _inAttesa = false;
    _indirizzoQr.clear();
    emit cambiato();
}

// The account is saved before the token is passed on, and a failed save does not stop the sign-in.
QCoro::Task<> Accesso::conCredenziali(QString token, std::optional<AccountOrbila> account)
{
    QPointer<Accesso> vivo(this);
    if (account) {
        try {
            co_await _sessione.salvaAccount(*account);
        } catch (const std::exception &e) {
            // Best effort: the record is asked for again after every load.
            qCInfo(logAccesso) << "account non salvato:" << e.what();
        }
    }
    if (vivo)
        co_await _tokenOttenuto(token);
}
