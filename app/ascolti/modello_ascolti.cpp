/*
 * Feeds the listening page: it fetches statistics and history from the server, keeps them raw, and
 * derives from them the totals, the rankings and the day groups. Loading replaces the raw data; a
 * new library or a request for more days only rebuilds the derived lists, with no network. The
 * coroutines guard every resumption, since the model may be gone by then, and loads are numbered
 * so that just the latest one may change what is shown. The rebuilding methods finish their lists
 * before `cambiato` is emitted.
 */
#include "ascolti/modello_ascolti.h"

#include "archivio/in_linea.h"
#include "ascolti/giorni_ascolti.h"
#include "pagine/voci_qml.h"
#include "stato/stato.h"
#include "viste/artista_qml.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QString testoFuoriLinea()
{
    return u"Le statistiche e la cronologia arrivano dal server: servono la connessione."_s;
}

QString testoIrraggiungibile()
{
    return u"Non riesco a raggiungere il server. Riprova fra poco."_s;
}

// Outside the coroutine: g++ 12 mishandles some temporaries inside one.
QString testoSvuotaFallito()
{
    return u"Non sono riuscito a svuotare la cronologia."_s;
}

QVariantMap cifra(qint64 valore, const QString &didascalia)
{
    return {{u"valore"_s, QString::number(valore)}, {u"didascalia"_s, didascalia}};
}

qint64 numero(const QJsonObject &o, QStringView chiave)
{
    // A count from the server: whole, and within what a count can be.
    const QJsonValue v = o.value(chiave);
    const double d = v.isDouble() ? v.toDouble() : 0;
    return d >= 0 && d < 9e15 ? qint64(d) : 0;
}

} // namespace

// The clock is a replaceable function; ricostruisciGruppi asks it on each rebuild, so "Oggi"
// follows the time of the rebuild, not of the load.
ModelloAscolti::ModelloAscolti(QObject *parent)
    : QObject(parent)
    , adesso([] { return QDateTime::currentMSecsSinceEpoch(); })
{
}

Stato *ModelloAscolti::stato() const
{
    return _stato;
}

void ModelloAscolti::impostaStato(Stato *stato)
{
    if (_stato == stato)
        return;
    _stato = stato;
    emit fontiCambiate();
}

InLinea *ModelloAscolti::inLinea() const
{
    return _inLinea;
}

void ModelloAscolti::impostaInLinea(InLinea *inLinea)
{
    if (_inLinea == inLinea)
        return;
    _inLinea = inLinea;
    emit fontiCambiate();
}

void ModelloAscolti::impostaLibreria(const LibreriaQml &libreria)
{
    if (_libreria == libreria)
        return;
    _libreria = libreria;
    emit fontiCambiate();
    // The stored answers hold ids and names only, so they are matched again against the new
    // library.
    ricostruisci();
}

QString ModelloAscolti::titoloSvuota()
{
    return u"Svuota la cronologia"_s;
}

QString ModelloAscolti::testoSvuota()
{
    return u"Vengono cancellati tutti gli ascolti registrati sul tuo account (anche dalle statistiche). Brani e playlist non si toccano."_s;
}

void ModelloAscolti::mettiMessaggio(const QString &messaggio)
{
    if (_messaggio == messaggio)
        return;
    _messaggio = messaggio;
    emit cambiato();
}

void ModelloAscolti::carica()
{
    // Starts the coroutine without waiting for it; failures are handled inside, as a message.
    QCoro::connect(caricaOra(), this, [] {});
}

QCoro::Task<> ModelloAscolti::caricaOra()
{
    // The page may go while the server answers: the model with it.
    QPointer<ModelloAscolti> vivo(this);
    // Raised even when the load stops just below, so an older request still under way cannot
    // overwrite the offline message when it returns.
    const quint64 generazione = ++_generazione;
    const std::shared_ptr<const Api> api = _stato ? _stato->api() : nullptr;
    // Without an InLinea object the model counts as online; without an Api there is nobody to ask.
    if (!api || (_inLinea && !_inLinea->valore())) {
        mettiMessaggio(testoFuoriLinea());
        co_return;
    }
    QJsonObject statistiche;
    QJsonArray cronologia;
    try {
        // Both asked at once.
        QCoro::Task<QJsonObject> richiestaStatistiche = api->statistiche();
        // QCoro tasks start when they are created, so this request leaves before the first answer
        // is awaited, and the wait is about the slower of the two.
        QCoro::Task<QJsonArray> richiestaCronologia = api->cronologia();
        statistiche = co_await std::move(richiestaStatistiche);
        cronologia = co_await std::move(richiestaCronologia);
    } catch (const std::exception &) {
        // `vivo` must be tested first: reading _generazione on a destroyed model would be invalid.
        // Both answers went into locals, so a failure of either leaves the earlier data on the
        // page.
        if (vivo && generazione == _generazione)
            mettiMessaggio(testoIrraggiungibile());
        co_return;
    }
    if (!vivo || generazione != _generazione)
        co_return;
    _statistiche = statistiche;
    _cronologia = cronologia;
    // Cleared directly, not through mettiMessaggio, so the page hears one `cambiato`, from
    // ricostruisci, with message and data already in step.
    _messaggio.clear();
    ricostruisci();
}

void ModelloAscolti::altriGiorni()
{
    // Another week is taken from the history already held; the rankings do not depend on the days
    // and are left alone.
    _giorni += 7;
    ricostruisciGruppi();
    emit cambiato();
}

void ModelloAscolti::svuota()
{
    QCoro::connect(svuotaOra(), this, [] {});
}

QCoro::Task<> ModelloAscolti::svuotaOra()
{
    QPointer<ModelloAscolti> vivo(this);
    // The local shared pointer keeps the Api alive across the wait, even if the state switches to
    // another one meanwhile.
    const std::shared_ptr<const Api> api = _stato ? _stato->api() : nullptr;
    if (!api)
        co_return;
    try {
        co_await api->svuotaCronologia();
    } catch (const std::exception &) {
        if (vivo && _stato)
            _stato->mostraAvviso(testoSvuotaFallito());
        co_return;
    }
    // Loads again instead of emptying the lists here, so the page shows what the server has after
    // the deletion.
    if (vivo)
        co_await caricaOra();
}

void ModelloAscolti::ricostruisci()
{
    const std::shared_ptr<const Libreria> &libreria = _libreria.ref();
    // Emptied before the test, so losing the library or the statistics also empties the page's
    // rankings.
    _totali.clear();
    _braniTop.clear();
    _artistiTop.clear();
    QList<BranoRef> top;
    if (_statistiche && libreria) {
        _totali = {cifra(numero(*_statistiche, u"totalListens"), u"ascolti"_s),
                   cifra(numero(*_statistiche, u"distinctTracks"), u"brani diversi"_s),
                   cifra(libreria->brani.size(), u"in libreria"_s)};
        // Raised before use, so the ranking starts at 1 and has no gaps: tracks outside the
        // library were already left out.
        int posizione = 0;
        for (const giorniAscolti::BranoTop &b : giorniAscolti::braniTop(*_statistiche, libreria->perId())) {
            _braniTop.append(QVariantMap{{u"posizione"_s, ++posizione},
                                         {u"brano"_s, QVariant::fromValue(BranoQml(b.brano))},
                                         {u"ascolti"_s, QString::number(b.ascolti)}});
            top.append(b.brano);
        }
        for (const giorniAscolti::ArtistaTop &a : giorniAscolti::artistiTop(*_statistiche, libreria->artisti))
            _artistiTop.append(QVariantMap{
                {u"artista"_s, QVariant::fromValue(a.artista ? ArtistaQml(*a.artista) : ArtistaQml())},
                {u"testo"_s, a.testo}});
    }
    // Outside the test on purpose: with no data `top` is empty and replaces the old list. It
    // follows the same order as the rows, so a row's place is also its place here.
    _elencoTop.imposta(top);
    ricostruisciGruppi();
    emit cambiato();
}

void ModelloAscolti::ricostruisciGruppi()
{
    const std::shared_ptr<const Libreria> &libreria = _libreria.ref();
    QList<giorniAscolti::Gruppo> gruppi;
    if (_cronologia && libreria)
        gruppi = giorniAscolti::gruppi(*_cronologia, libreria->perId(), _giorni, adesso(), fuso);
    // Taken from the groups just built with the same _giorni; a count from another build would
    // give the wrong answer.
    _mostraAltro = _cronologia && giorniAscolti::altriGiorni(*_cronologia, gruppi.size(), _giorni);

    // One track list per day, reused from the last build.
    while (_elenchiGiorni.size() < gruppi.size())
        _elenchiGiorni.append(new ElencoBrani(this));
    // The lists only grow in number: going from 7 groups to 3 keeps all 7 objects, and the last 4
    // are simply not referred to by `_gruppi`.
    _gruppi.clear();
    for (qsizetype g = 0; g < gruppi.size(); ++g) {
        QList<BranoRef> brani;
        QVariantList righe;
        for (const giorniAscolti::Ascolto &a : gruppi[g].ascolti) {
            // `indice` is the size before the append, so the first play of the day gets 0, the
            // next 1. It points into that day's list, and repeated plays of one track stay
            // separate entries.
            righe.append(QVariantMap{{u"ora"_s, giorniAscolti::ora(a.istanteMs, fuso)},
                                     {u"brano"_s, QVariant::fromValue(BranoQml(a.brano))},
                                     {u"indice"_s, int(brani.size())}});
            brani.append(a.brano);
        }
        // Filled before the group that refers to it is published.
        _elenchiGiorni[g]->imposta(brani);
        _gruppi.append(QVariantMap{{u"etichetta"_s, gruppi[g].etichetta},
                                   {u"conteggio"_s, giorniAscolti::conteggio(int(brani.size()))},
                                   {u"elenco"_s, QVariant::fromValue(static_cast<QObject *>(_elenchiGiorni[g]))},
                                   {u"righe"_s, righe}});
    }
}
