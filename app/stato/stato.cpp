#include "stato/stato.h"

#include "api/errori.h"
#include "aspetto/aspetto.h"
#include "json/oggetto_ordinato.h"
#include "json/json_tipizzato.h"
#include "segreti/archivio_sicuro.h"
#include "stato/riduci_trasparenza.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

Stato::Stato(ArchivioSicuro &archivio, Aspetto &aspetto, PreferenzeLettore &lettore, RiduciTrasparenza &trasparenza,
             QObject *parent)
    : QObject(parent)
    , _archivio(archivio)
    , _aspetto(aspetto)
    , _lettore(lettore)
    , _trasparenza(trasparenza)
{
}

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

BranoRef Stato::brano(const QString &id) const
{
    return _libreria ? _libreria->perId().value(id) : nullptr;
}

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
        if (!_api)
            throw ConnessioneFallita("nessuna sessione");
        co_await azione();
        co_return;
    } catch (const ErroreApi &e) {
        motivo = e.messaggio();
    } catch (const std::exception &) {
        motivo = u"controlla la connessione"_s;
    }
    annulla();
    emit cambiato();
    mostraAvviso(u"Non sono riuscito a "_s + cosa + u": "_s + motivo + u'.');
}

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
    auto api = _api;
    const std::function<QCoro::Task<>()> azione = [api, id, nuovo] { return api->impostaPreferito(id, nuovo); };
    const std::function<void()> annulla = [this, id, nuovo, dove] {
                        if (nuovo)
                            togliPreferito(id);
                        else if (!_insiemePreferiti.contains(id))
                            aggiungiPreferito(id, dove); // back where it was
                    };
    co_await _prova(azione, annulla, u"aggiornare i preferiti"_s);
}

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
    case TipoPreferenza::booleano: giusto = v.typeId() == QMetaType::Bool; break;
    case TipoPreferenza::testo: giusto = v.typeId() == QMetaType::QString; break;
    case TipoPreferenza::lista: giusto = v.typeId() == QMetaType::QVariantList; break;
    case TipoPreferenza::mappa: giusto = v.typeId() == QMetaType::QVariantMap; break;
    }
    return giusto ? std::optional<QVariant>(v) : std::nullopt;
}

QCoro::Task<> Stato::scrivi(QString chiave, QVariant valore)
{
    _extra.insert(chiave, valore);
    co_await salvaImpostazioni();
}

QCoro::Task<> Stato::caricaImpostazioni()
{
    try {
        const auto testo = co_await _archivio.leggi(u"impostazioni"_s);
        if (!testo)
            co_return;
        const QVariant documento = jsonTipizzato::analizza(testo->toUtf8());
        if (documento.typeId() != QMetaType::QVariantMap)
            co_return;
        const QVariantMap o = documento.toMap();
        const auto tipo = [&](const QString &chiave, int atteso) {
            const QVariant v = o.value(chiave);
            return !v.isValid() || v.typeId() == atteso;
        };
        // In order; the first value of the wrong type ends the load and what
        // came before it stays applied.
        const QVariant qualita = o.value(u"qualita"_s);
        if (jsonTipizzato::eNullo(qualita))
            _lettore.qualita.reset();
        else if (jsonTipizzato::eIntero(qualita))
            _lettore.qualita = qualita.toInt();
        else
            co_return;
        if (!tipo(u"livellamento"_s, QMetaType::Bool))
            co_return;
        _lettore.livellamento = o.value(u"livellamento"_s, true).toBool();
        if (!tipo(u"riduciTrasparenza"_s, QMetaType::Bool))
            co_return;
        _trasparenza.imposta(o.value(u"riduciTrasparenza"_s, false).toBool());
        if (!tipo(u"aspetto"_s, QMetaType::QVariantMap))
            co_return;
        _aspetto.daJson(QJsonObject::fromVariantMap(o.value(u"aspetto"_s).toMap()));
        if (!tipo(u"extra"_s, QMetaType::QVariantMap))
            co_return;
        _extra = o.value(u"extra"_s).toMap();
        emit cambiato();
    } catch (const std::exception &) {
        // A broken document never blocks start-up: defaults stay.
    }
}

QByteArray Stato::documentoImpostazioni() const
{
    return OggettoOrdinato()
        .aggiungi(u"qualita", _lettore.qualita ? QJsonValue(*_lettore.qualita) : QJsonValue(QJsonValue::Null))
        .aggiungi(u"livellamento", _lettore.livellamento)
        .aggiungi(u"riduciTrasparenza", _trasparenza.attivo())
        .aggiungiTesto(u"aspetto", _aspetto.aTestoJson())
        .aggiungiTesto(u"extra", jsonTipizzato::testo(_extra))
        .testo();
}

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
        _daRisalvare = false;
        try {
            co_await _archivio.scrivi(u"impostazioni"_s, QString::fromUtf8(documentoImpostazioni()));
        } catch (const std::exception &) {
            // Not reported: the next save writes everything again.
        }
    } while (_daRisalvare);
    _salvataggioInCorso = false;
}
