/*
 * Holds the session's library, favourites, playlists and settings, and keeps them in step with the
 * server and the store. Edits of favourites and playlists change the local copy first, emit
 * cambiato, then run the server call through _prova, which undoes them and shows a notice when the
 * call throws; creating a playlist waits for the server instead. Settings are applied key by key
 * in a fixed order; a load that stops early leaves _inParte, which later saves use to merge this
 * run's changes into the stored document. Player choices live partly in members and partly in
 * _extra, and are compared as whole snapshots to decide on a signal.
 */
#include "stato/stato.h"

#include "api/errori.h"
#include "aspetto/aspetto.h"
#include "json/json_tipizzato.h"
#include "json/oggetto_ordinato.h"
#include "json/unione_json.h"
#include "moduli/moduli.h"
#include "sample/errore_decodifica.h"
#include "segreti/archivio_sicuro.h"
#include "stato/riduci_trasparenza.h"

#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(logStato, "ondalia.stato")

Stato::Stato(ArchivioSicuro &archivio, Aspetto &aspetto, RiduciTrasparenza &trasparenza, QObject *parent)
    : QObject(parent)
    , _archivio(archivio)
    , _aspetto(aspetto)
    , _trasparenza(trasparenza)
{
}

// Replaces the whole session content and signals once, at the end, so listeners never see the new
// library with the old favourites. Repeated ids are dropped, keeping the first: "a, b, a" becomes
// "a, b".
void Stato::imposta(std::shared_ptr<const Api> api, std::shared_ptr<const Libreria> libreria, QStringList preferiti,
                    QList<PlaylistRef> playlist)
{
    _api = std::move(api);
    _libreria = std::move(libreria);
    _preferiti.clear();
    _insiemePreferiti.clear();
    for (const QString &id : preferiti)
        if (!_insiemePreferiti.contains(id))
            aggiungiPreferito(id, _preferiti.size());
    _playlist = std::move(playlist);
    emit cambiato();
}

// Null while no library is set, so callers test the result before using it.
BranoRef Stato::brano(const QString &id) const
{
    return _libreria ? _libreria->perId().value(id) : nullptr;
}

// Ids the library does not have are skipped, so the result can be shorter than _preferiti and its
// positions need not match the positions there.
QList<BranoRef> Stato::braniPreferiti() const
{
    QList<BranoRef> r;
    for (const QString &id : _preferiti)
        if (BranoRef b = brano(id))
            r.append(b);
    return r;
}

QList<BranoRef> Stato::braniDi(const Playlist &playlist) const
{
    QList<BranoRef> r;
    for (const QString &id : playlist.brani)
        if (BranoRef b = brano(id))
            r.append(b);
    return r;
}

// Showing the same text again needs a real change of the property, so the text is first cleared
// and signalled, then set and signalled. An empty text while the notice is already empty does
// nothing.
void Stato::mostraAvviso(const QString &testo)
{
    if (testo == _avviso && !testo.isEmpty()) {
        _avviso.clear();
        emit avvisoCambiato();
    }
    if (testo == _avviso)
        return;
    _avviso = testo;
    emit avvisoCambiato();
}

// The actions are named before the co_await on purpose: g++ 12 destroys a
// capturing lambda twice when it is a temporary inside a co_await expression.
QCoro::Task<> Stato::_prova(std::function<QCoro::Task<>()> azione, std::function<void()> annulla, QString cosa)
{
    QString motivo;
    try {
        // Thrown inside the try on purpose: having no session then goes through the same undo and
        // notice as a failed call.
        if (!_api)
            throw ConnessioneFallita("nessuna sessione");
        co_await azione();
        co_return;
    } catch (const ErroreApi &e) {
        motivo = e.messaggio();
    } catch (const std::exception &) {
        motivo = u"controlla la connessione"_s;
    }
    // The undo comes before the signal, so views that rebuild on cambiato read the restored
    // values.
    annulla();
    emit cambiato();
    mostraAvviso(u"Non sono riuscito a "_s + cosa + u": "_s + motivo + u'.');
}

// List and set must change together: the list gives the order, the set answers preferito. Callers
// check that the id is absent first, as nothing here stops a second entry in the list. A position
// outside the list is brought to its nearest end: -1 becomes 0.
void Stato::aggiungiPreferito(const QString &id, qsizetype dove)
{
    _preferiti.insert(std::clamp<qsizetype>(dove, 0, _preferiti.size()), id);
    _insiemePreferiti.insert(id);
}

void Stato::togliPreferito(const QString &id)
{
    _preferiti.removeOne(id);
    _insiemePreferiti.remove(id);
}

// Adds at the end or removes, depending on the current state. The old position is read before the
// removal, as afterwards it is lost: taking b from "a, b, c" remembers 1, and a refusal inserts b
// at 1 again.
QCoro::Task<> Stato::cambiaPreferito(BranoRef brano)
{
    const QString id = brano->id;
    const bool nuovo = !preferito(*brano);
    const qsizetype dove = _preferiti.indexOf(id);
    if (nuovo)
        aggiungiPreferito(id, _preferiti.size());
    else
        togliPreferito(id);
    emit cambiato();
    // The lambda holds the client itself rather than reading the member, which imposta may replace
    // during the call. With a null client the lambda is not run, since _prova throws first.
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, id, nuovo] { return api->impostaPreferito(id, nuovo); };
    // Runs after the server call, when the favourites may have changed again; the check in the set
    // keeps an id that is already back from being listed twice.
    const std::function<void()> annulla = [this, id, nuovo, dove] {
                        if (nuovo)
                            togliPreferito(id);
                        else if (!_insiemePreferiti.contains(id))
                            aggiungiPreferito(id, dove); // back where it was
                    };
    co_await _prova(azione, annulla, u"aggiornare i preferiti"_s);
}

// Not optimistic, since the new entry is built from the playlist the server returns. Any failure
// ends in the same notice and a null result, with the list unchanged.
QCoro::Task<PlaylistRef> Stato::creaPlaylist(QString nome)
{
    try {
        if (!_api)
            throw ConnessioneFallita("nessuna sessione");
        const auto api = _api;
        const Playlist nuova = co_await api->creaPlaylist(nome);
        auto p = std::make_shared<Playlist>(nuova);
        _playlist = QList<PlaylistRef>(_playlist) << p;
        emit cambiato();
        co_return p;
    } catch (const std::exception &) {
        mostraAvviso(u"Non sono riuscito a creare la playlist."_s);
        co_return PlaylistRef();
    }
}

// The title is changed in the shared object, so whoever holds this PlaylistRef sees it at once,
// before the server has answered. The description goes along unchanged with the new name.
QCoro::Task<> Stato::rinomina(PlaylistRef playlist, QString nome)
{
    const QString vecchio = playlist->titolo;
    playlist->titolo = nome;
    emit cambiato();
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, playlist, nome] { return api->rinominaPlaylist(playlist->id, nome, playlist->descrizione); };
    const std::function<void()> annulla = [playlist, vecchio] { playlist->titolo = vecchio; };
    co_await _prova(azione, annulla, u"rinominare la playlist"_s);
}

// Entries are matched by id, not by pointer, so a different object for the same playlist is
// removed as well.
QCoro::Task<> Stato::elimina(PlaylistRef playlist)
{
    const QList<PlaylistRef> copia = _playlist;
    QList<PlaylistRef> senza;
    for (const PlaylistRef &p : copia)
        if (p->id != playlist->id)
            senza.append(p);
    _playlist = senza;
    emit cambiato();
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, playlist] { return api->eliminaPlaylist(playlist->id); };
    const std::function<void()> annulla = [this, copia] { _playlist = copia; };
    co_await _prova(azione, annulla, u"eliminare la playlist"_s);
}

// A track already in the playlist ends the call with no signal and no request, so the undo's
// removeOne takes out the entry added here.
QCoro::Task<> Stato::aggiungi(PlaylistRef playlist, BranoRef brano)
{
    const QString id = brano->id;
    if (playlist->brani.contains(id))
        co_return;
    playlist->brani.append(id);
    emit cambiato();
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, playlist, id] { return api->aggiungiAPlaylist(playlist->id, id); };
    const std::function<void()> annulla = [playlist, id] { playlist->brani.removeOne(id); };
    co_await _prova(azione, annulla, u"aggiungere il brano"_s);
}

// Removes the first occurrence and remembers where it was. If the playlist has become shorter when
// the undo runs, the position is cut to its size: 4 in a list of 3 inserts at the end.
QCoro::Task<> Stato::togli(PlaylistRef playlist, BranoRef brano)
{
    const QString id = brano->id;
    const qsizetype dove = playlist->brani.indexOf(id);
    if (dove < 0)
        co_return;
    playlist->brani.removeAt(dove);
    emit cambiato();
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, playlist, id] { return api->togliDaPlaylist(playlist->id, id); };
    const std::function<void()> annulla = [playlist, id, dove] {
                        playlist->brani.insert(std::min(dove, playlist->brani.size()), id);
                    };
    co_await _prova(azione, annulla, u"togliere il brano"_s);
}

std::optional<QVariant> Stato::leggi(const QString &chiave, TipoPreferenza tipo) const
{
    const QVariant v = _extra.value(chiave);
    bool giusto = false;
    switch (tipo) {
    case TipoPreferenza::intero: giusto = jsonTipizzato::eIntero(v); break;
    case TipoPreferenza::reale: giusto = v.typeId() == QMetaType::Double; break;
    case TipoPreferenza::booleano: giusto = v.typeId() == QMetaType::Bool; break;
    case TipoPreferenza::testo: giusto = v.typeId() == QMetaType::QString; break;
    // The types are compared exactly, without conversion: a QStringList would not pass as a list.
    // Values set through metti are normalised first, which is what makes them match here.
    case TipoPreferenza::lista: giusto = v.typeId() == QMetaType::QVariantList; break;
    case TipoPreferenza::mappa: giusto = v.typeId() == QMetaType::QVariantMap; break;
    }
    return giusto ? std::optional<QVariant>(v) : std::nullopt;
}

// A value that cannot be normalised is refused before _extra is touched. The snapshot must be
// taken before the insert; a key that has no part in the player's choices then leaves both
// snapshots equal and raises no signal.
bool Stato::metti(const QString &chiave, const QVariant &valore)
{
    const auto normale = jsonTipizzato::normalizza(valore);
    if (!normale) {
        qCWarning(logStato) << "preferenza" << chiave << "senza forma JSON, non salvata:" << valore;
        return false;
    }
    const PreferenzeLettore prima = preferenzeLettore();
    _extra.insert(chiave, *normale);
    annunciaSeCambiate(prima);
    return true;
}

QCoro::Task<> Stato::scrivi(QString chiave, QVariant valore)
{
    if (metti(chiave, valore))
        co_await salvaImpostazioni();
}

PreferenzeLettore Stato::preferenzeLettore() const
{
    // A slider's value; anything stored outside its range is brought back in.
    const auto cursore = [this](const preferenze::Intera &p) {
        // Clamped as a 64-bit number before narrowing, so a huge stored value cannot wrap in the
        // int. A missing value gives 0, -5 gives 0 and 140 gives 100.
        return int(std::clamp<qint64>(moduli::valore(*this, p).value_or(0), 0, 100));
    };
    PreferenzeLettore p;
    p.qualita = _qualita;
    p.livellamento = _livellamento;
    p.bassi = cursore(preferenze::audioBassi);
    p.aria = cursore(preferenze::audioAria);
    p.spazialita = cursore(preferenze::audioSpazialita);
    p.esclusivo = moduli::valore(*this, preferenze::audioEsclusivo);
    return p;
}

// Compares with the clamped view, not the raw store: with 140 stored the slider reads 100, and
// passing 100 back leaves the 140 as it is. Saving is left to the caller.
void Stato::cambiaPreferenzeLettore(const PreferenzeLettore &nuove)
{
    const PreferenzeLettore prima = preferenzeLettore();
    _qualita = nuove.qualita;
    _livellamento = nuove.livellamento;
    // Only what changed: a slider the user did not touch keeps its stored value.
    const auto cursore = [this](const preferenze::Intera &p, int vecchio, int nuovo) {
        if (nuovo != vecchio)
            _extra.insert(p.chiave.toString(), qlonglong(std::clamp(nuovo, 0, 100)));
    };
    cursore(preferenze::audioBassi, prima.bassi, nuove.bassi);
    cursore(preferenze::audioAria, prima.aria, nuove.aria);
    cursore(preferenze::audioSpazialita, prima.spazialita, nuove.spazialita);
    if (nuove.esclusivo != prima.esclusivo)
        _extra.insert(preferenze::audioEsclusivo.chiave.toString(), nuove.esclusivo);
    annunciaSeCambiate(prima);
}

QCoro::Task<> Stato::scriviPreferenzeLettore(PreferenzeLettore preferenze)
{
    cambiaPreferenzeLettore(preferenze);
    co_await salvaImpostazioni();
}

// The caller takes `prima` before changing anything; taken later, both sides would be equal and no
// signal would come.
void Stato::annunciaSeCambiate(const PreferenzeLettore &prima)
{
    if (preferenzeLettore() != prima)
        emit preferenzeLettoreCambiate();
}

namespace {

const QString chiaveImpostazioni = u"impostazioni"_s;
// The order in which the keys are written, and the same in which applica reads them. A new key
// also needs its place in leggibile, applica and valoriDocumento.
const QString chiaviDocumento[] = {u"qualita"_s, u"livellamento"_s, u"riduciTrasparenza"_s, u"aspetto"_s, u"extra"_s};

// The stored text as a JSON object; none when it is not one.
std::optional<QVariantMap> oggettoJson(const QString &testo)
{
    try {
        const QVariant v = jsonTipizzato::analizza(testo.toUtf8());
        if (v.typeId() == QMetaType::QVariantMap)
            return v.toMap();
    } catch (const ErroreDecodifica &) {
    }
    return std::nullopt;
}

// Tries the decoding on a temporary Aspetto, so the one in use stays untouched whatever the
// outcome.
bool aspettoLeggibile(const QVariantMap &aspetto)
{
    try {
        Aspetto().daJson(QJsonObject::fromVariantMap(aspetto));
        return true;
    } catch (const ErroreDecodifica &) {
        return false;
    }
}

// Whether a load takes the value under `chiave` (absent counts) and goes on.
bool leggibile(const QVariantMap &o, const QString &chiave)
{
    const QVariant v = o.value(chiave);
    // Null is accepted here because valoriDocumento writes null when no quality is chosen.
    if (chiave == u"qualita")
        return jsonTipizzato::eNullo(v) || jsonTipizzato::eIntero(v);
    if (!v.isValid())
        return true;
    if (chiave == u"livellamento" || chiave == u"riduciTrasparenza")
        return v.typeId() == QMetaType::Bool;
    if (chiave == u"aspetto")
        return v.typeId() == QMetaType::QVariantMap && aspettoLeggibile(v.toMap());
    if (chiave == u"extra")
        return v.typeId() == QMetaType::QVariantMap;
    return true; // not ours to read
}

// The stored document without the values that would stop a load: a save
// puts ours in their place, so what it writes loads whole. Inside "aspetto"
// only the broken entries go.
QVariantMap senzaGuasti(QVariantMap o)
{
    for (const QString &chiave : chiaviDocumento) {
        if (leggibile(o, chiave))
            continue;
        const QVariant v = o.take(chiave);
        if (chiave == u"aspetto" && v.typeId() == QMetaType::QVariantMap) {
            QVariantMap buone;
            const QVariantMap voci = v.toMap();
            // Each entry is tried alone in a map of one key, so a broken entry does not take the
            // good ones down with it.
            for (auto it = voci.begin(); it != voci.end(); ++it)
                if (aspettoLeggibile({{it.key(), it.value()}}))
                    buone.insert(it.key(), it.value());
            o.insert(chiave, buone);
        }
    }
    return o;
}

std::optional<QVariantMap> oggettoSalvato(const std::optional<QString> &testo)
{
    const auto o = testo ? oggettoJson(*testo) : std::nullopt;
    return o ? std::optional(senzaGuasti(*o)) : std::nullopt;
}

} // namespace

QCoro::Task<> Stato::caricaImpostazioni()
{
    // Compared once at the end, so a load that changes several player choices gives a single
    // signal.
    const PreferenzeLettore prima = preferenzeLettore();
    std::optional<QString> testo;
    try {
        testo = co_await _archivio.leggi(chiaveImpostazioni);
    } catch (const std::exception &) {
        // Defaults stay, and nothing is written over a document we have not seen.
        ricordaInParte(std::nullopt);
        co_return;
    }
    if (!testo)
        co_return;
    // A text that is not a JSON object holds nothing to keep: the next save replaces it.
    const std::optional<QVariantMap> documento = oggettoJson(*testo);
    if (!documento)
        co_return;
    if (!applica(*documento))
        ricordaInParte(senzaGuasti(*documento));
    annunciaSeCambiate(prima);
    emit cambiato();
}

// Returns false at the first unreadable key. With quality 256 and a text under "livellamento", the
// quality becomes 256 and levelling, transparency, appearance and extras keep their present
// values. An absent key is not a stop: it sets the default.
bool Stato::applica(const QVariantMap &o)
{
    // In order; the first value of the wrong type ends the load and what
    // came before it stays applied.
    if (!leggibile(o, u"qualita"_s))
        return false;
    const QVariant qualita = o.value(u"qualita"_s);
    if (jsonTipizzato::eNullo(qualita))
        _qualita.reset();
    else
        _qualita = int(qualita.toLongLong());
    if (!leggibile(o, u"livellamento"_s))
        return false;
    _livellamento = o.value(u"livellamento"_s, true).toBool();
    if (!leggibile(o, u"riduciTrasparenza"_s))
        return false;
    _trasparenza.imposta(o.value(u"riduciTrasparenza"_s, false).toBool());
    if (!leggibile(o, u"aspetto"_s))
        return false;
    _aspetto.daJson(QJsonObject::fromVariantMap(o.value(u"aspetto"_s).toMap()));
    if (!leggibile(o, u"extra"_s))
        return false;
    _extra = o.value(u"extra"_s).toMap();
    return true;
}

// Call it after applica, because the base is a snapshot of the current values. If the load stopped
// before "extra", the base holds our still empty map; a save that finds it unchanged keeps the
// stored extras.
void Stato::ricordaInParte(std::optional<QVariantMap> conservato)
{
    _inParte = DocumentoInParte{valoriDocumento(), std::move(conservato)};
}

QVariantMap Stato::valoriDocumento() const
{
    // The appearance is parsed back from its own text, so it can be compared with stored values in
    // the same form.
    return {{u"qualita"_s, _qualita ? QVariant(qlonglong(*_qualita)) : QVariant::fromValue(nullptr)},
            {u"livellamento"_s, _livellamento},
            {u"riduciTrasparenza"_s, _trasparenza.attivo()},
            {u"aspetto"_s, jsonTipizzato::analizza(_aspetto.aTestoJson())},
            {u"extra"_s, _extra}};
}

QVariantMap Stato::daScrivere(const QVariantMap &attuali) const
{
    if (!_inParte || !_inParte->conservato)
        return attuali;
    return unisciModifiche(_inParte->base, attuali, *_inParte->conservato);
}

QByteArray Stato::testoDocumento(const QVariantMap &scritti, const QVariantMap &attuali) const
{
    OggettoOrdinato o;
    for (const QString &chiave : chiaviDocumento) {
        // A key missing from the merged map, for instance one senzaGuasti took out, is filled with
        // our current value.
        const QVariant v = scritti.value(chiave, attuali.value(chiave));
        // When the merged appearance equals ours, the text Aspetto itself produces is written
        // instead of one rebuilt from the map.
        const bool nostro = chiave == u"aspetto" && jsonTipizzato::uguali(v, attuali.value(chiave));
        o.aggiungiTesto(chiave, nostro ? _aspetto.aTestoJson() : jsonTipizzato::testo(v));
    }
    // Keys this program does not know are written back after its own, so they survive a save.
    for (auto it = scritti.begin(); it != scritti.end(); ++it)
        if (!std::ranges::count(chiaviDocumento, it.key()))
            o.aggiungiTesto(it.key(), jsonTipizzato::testo(it.value()));
    return o.testo();
}

QByteArray Stato::documentoImpostazioni() const
{
    const QVariantMap attuali = valoriDocumento();
    return testoDocumento(daScrivere(attuali), attuali);
}

// A call made during a write returns at once, before its values are stored; the running loop
// stores them. Three such calls during one write lead to one more write, not three.
QCoro::Task<> Stato::salvaImpostazioni()
{
    emit cambiato();
    // One write at a time; saves asked for meanwhile become one more write
    // of the then current values.
    if (_salvataggioInCorso) {
        _daRisalvare = true;
        co_return;
    }
    _salvataggioInCorso = true;
    do {
        // Cleared before the write starts: a request arriving during it sets the flag again and
        // the loop repeats. Cleared afterwards, that request would be lost.
        _daRisalvare = false;
        try {
            co_await scriviDocumento();
        } catch (const std::exception &) {
            // Not reported: the next save writes everything again.
        }
    } while (_daRisalvare);
    _salvataggioInCorso = false;
}

QCoro::Task<> Stato::scriviDocumento()
{
    if (_inParte && !_inParte->conservato) {
        // Throws while the store still cannot be read: then nothing is written.
        const std::optional<QString> testo = co_await _archivio.leggi(chiaveImpostazioni);
        _inParte->conservato = oggettoSalvato(testo);
        if (!_inParte->conservato)
            _inParte.reset(); // absent or unreadable: nothing to keep
    }
    // Read after the await above, so changes made while the store was being read are included.
    const QVariantMap attuali = valoriDocumento();
    const QVariantMap scritti = daScrivere(attuali);
    const QString testo = QString::fromUtf8(testoDocumento(scritti, attuali));
    co_await _archivio.scrivi(chiaveImpostazioni, testo);
    // Reached only when the write succeeded; after a failure the old base still marks what has
    // changed. The base is what was gathered before the write, so a change made during it still
    // counts as new next time.
    if (_inParte) {
        _inParte->base = attuali;
        _inParte->conservato = scritti;
    }
}
