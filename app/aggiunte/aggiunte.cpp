/*
 * Uploads chosen files to the server one at a time and, when at least one was new, reloads the
 * library; the online search shares that reload. aggiungi holds the busy flag from before the
 * picker opens until the reload is over, whereas carica called by itself does not set it. The
 * system's picker works through signals: sceltaRichiesta asks for it, rispondiScelta stores the
 * files, and sceltaFatta wakes the waiting coroutine.
 */
#include "aggiunte/aggiunte.h"

#include "api/errori.h"
#include "asincrono/prossimo_segnale.h"
#include "stato/stato.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(logAggiunte, "ondalia.aggiunte")

using namespace testiAggiunte;

Aggiunte::Aggiunte(Stato &stato, QObject *parent)
    : QObject(parent)
    , _stato(stato)
{
}

void Aggiunte::impostaInCorso(bool inCorso)
{
    if (_inCorso == inCorso)
        return;
    _inCorso = inCorso;
    emit inCorsoCambiato();
}

void Aggiunte::aggiungiCanzoni()
{
    if (_inCorso || !_stato.api())
        return;
    QCoro::connect(aggiungi(), this, [] {});
}

namespace {

// Marks the upload as running for as long as it lives.
class Occupato
{
public:
    explicit Occupato(std::function<void(bool)> imposta)
        : _imposta(std::move(imposta))
    {
        _imposta(true);
    }
    // Runs on an exception too, so a failed upload cannot leave the flag set.
    ~Occupato() { _imposta(false); }
    // A copy would clear the flag when it went, while the upload still runs.
    Occupato(const Occupato &) = delete;
    Occupato &operator=(const Occupato &) = delete;

private:
    std::function<void(bool)> _imposta;
};

} // namespace

std::function<void(bool)> Aggiunte::segnaInCorso()
{
    return [this](bool inCorso) { impostaInCorso(inCorso); };
}

QCoro::Task<QStringList> Aggiunte::scelta()
{
    return scegliFile ? scegliFile() : sceltaDelSistema();
}

QCoro::Task<> Aggiunte::aggiungi()
{
    // Checked here as well as in aggiungiCanzoni, because this method can be called directly.
    if (_inCorso || !_stato.api())
        co_return;
    const Occupato occupato(segnaInCorso());
    const QStringList scelti = co_await scelta();
    co_await carica(scelti);
}

QCoro::Task<QStringList> Aggiunte::sceltaDelSistema()
{
    _scelti.clear();
    emit sceltaRichiesta();
    co_await asincrono::prossimoSegnale(this, &Aggiunte::sceltaFatta);
    co_return _scelti;
}

void Aggiunte::rispondiScelta(const QList<QUrl> &file)
{
    _scelti.clear();
    // An address that is not a local file stays in the list as text, so it still counts among the
    // chosen ones instead of vanishing.
    for (const QUrl &u : file)
        _scelti.append(u.isLocalFile() ? u.toLocalFile() : u.toString());
    emit sceltaFatta();
}

void Aggiunte::mettiAvviso(const QString &testo)
{
    if (_stato.avviso() != testo)
        _stato.mostraAvviso(testo);
}

std::function<void(qint64, qint64)> Aggiunte::avanzamento(const QString &avviso, qint64 dimensione)
{
    // The threshold is 8 << 20, or 8,388,608 bytes. Smaller files get an empty function and keep
    // the plain notice.
    if (dimensione < sogliaAvanzamento)
        return {};
    // The reply may report after we are gone, at the very end of the program.
    return [questo = QPointer(this), avviso, ultimo = -1](qint64 inviati, qint64 totale) mutable {
        if (!questo || totale <= 0)
            return;
        // Multiplying first keeps the integer division useful: 3 of 12 gives 300 / 12 = 25, while
        // 3 / 12 would be 0. ultimo starts at -1 so that 0% is shown too.
        const int percento = int(inviati * 100 / totale);
        if (percento == ultimo)
            return;
        ultimo = percento;
        questo->mettiAvviso(conAvanzamento(avviso, percento));
    };
}

QCoro::Task<> Aggiunte::carica(QStringList percorsi)
{
    // The shared pointer keeps this Api alive through the waits, even if Stato lets go of its own.
    const std::shared_ptr<const Api> api = _stato.api();
    if (!api || percorsi.isEmpty())
        co_return;
    Conteggio conteggio;
    const int totale = int(percorsi.size());
    for (int i = 0; i < totale; ++i) {
        const QFileInfo file(percorsi.at(i));
        const QString avviso = avvisoCaricamento(i + 1, totale, file.fileName());
        mettiAvviso(avviso);
        try {
            const QJsonObject risposta = co_await api->carica(file.filePath(), file.fileName(),
                                                              avanzamento(avviso, file.size()));
            // A missing or non-boolean "duplicate" counts as a song added.
            if (risposta.value(QLatin1String("duplicate")).toBool(false))
                ++conteggio.presenti;
            else
                ++conteggio.aggiunti;
        } catch (const ErroreApi &e) {
            // One failure does not stop the files after it. Only the latest server message is
            // kept, and riepilogo shows it when a single file failed.
            ++conteggio.nonValidi;
            conteggio.messaggio = e.messaggio();
        } catch (const std::exception &e) {
            ++conteggio.nonValidi;
            qCWarning(logAggiunte).noquote() << file.fileName() << e.what();
        }
    }
    mettiAvviso(riepilogo(conteggio));
    // Duplicates and failures alone change nothing in the library, so they cause no reload.
    if (conteggio.aggiunti > 0)
        co_await ricarica();
}

QCoro::Task<> Aggiunte::ricarica()
{
    if (!_stato.ricarica)
        co_return;
    try {
        co_await _stato.ricarica();
    } catch (const std::exception &e) {
        // The library stays as it was; the next reload brings the new tracks.
        qCWarning(logAggiunte) << "ricarica non riuscita:" << e.what();
    }
}

bool Aggiunte::puoCercare() const
{
    return _stato.api() != nullptr;
}

QCoro::Task<EsitoRicerca> Aggiunte::cercaOnline(QString testo)
{
    const std::shared_ptr<const Api> api = _stato.api();
    if (!api)
        co_return esitoSenzaRisposta();
    EsitoRicerca esito;
    try {
        esito = esitoRicerca(co_await api->cercaOnline(testo.trimmed()));
    } catch (const ErroreApi &e) {
        // A refusal by the server keeps the server's words; other failures get a general text.
        esito = esitoRifiuto(e.messaggio());
    } catch (const std::exception &) {
        esito = esitoSenzaRisposta();
    }
    if (esito.ricarica)
        co_await ricarica();
    co_return esito;
}
