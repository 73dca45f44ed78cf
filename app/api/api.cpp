/*
 * Builds the requests to the music server, sends them through inviaHttp and turns the answers into
 * values or exceptions. Reads pass through _leggi, which accepts only 200, and those that need
 * JSON go on through _get; changes pass through _invia, which accepts any 2xx status. Upload and
 * online search build their own request, because they take the text of a refusal from the answer's
 * body. On all these paths a 401 raises ErroreApi with one shared message and its status, so a
 * caller can tell an ended session from another refusal. Coroutine parameters are taken by value,
 * so they stay alive while a request is pending.
 */
#include "api/api.h"

#include "api/errori.h"
#include "api/json_risposta.h"
#include "json/valori_json.h"
#include "sample/errore_decodifica.h"

#include <QFile>
#include <QJsonDocument>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString accessoScaduto = u"Accesso scaduto: entra di nuovo"_s;

// Accepts an empty array, but an absent, null or differently typed value raises ErroreDecodifica;
// `cosa` names the answer in that message.
QJsonArray lista(const QJsonValue &v, QStringView cosa)
{
    if (!v.isArray())
        throw ErroreDecodifica(u"%1: attesa una lista JSON"_s.arg(cosa));
    return v.toArray();
}

// The text form of a refusal's explanation, when the body carries one.
std::optional<QString> spiegazione(const QJsonObject &o, QStringView chiave)
{
    // An absent key and a null both count as no explanation, which lets callers fall back on their
    // own text.
    const QJsonValue v = o.value(chiave);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return valoriJson::testoDi(v);
}

} // namespace

// The network manager is kept by reference, so it must outlive this object.
Api::Api(QString token, QString baseUrl, QNetworkAccessManager &http, TempiApi tempi)
    : _token(std::move(token))
    , _base(std::move(baseUrl))
    , _http(http)
    , _tempi(tempi)
{
}

QMap<QString, QString> Api::intestazioni() const
{
    return {{u"Authorization"_s, u"Bearer "_s + _token}};
}

QByteArray Api::codificaSegmento(const QString &segmento)
{
    // Beyond the characters Qt leaves alone, these are excluded too, which matches
    // encodeURIComponent. A slash is still escaped: "a/b" becomes "a%2Fb" and stays a single
    // segment.
    return QUrl::toPercentEncoding(segmento, "!~*'()");
}

QByteArray Api::codificaNomeFile(const QString &nome)
{
    static const char cifre[] = "0123456789ABCDEF";
    QByteArray r;
    // Works on UTF-8 bytes, not on characters, so one accented letter gives two escapes: "è" is C3
    // A8 and becomes "%C3%A8".
    for (const char c : nome.toUtf8()) {
        // Plain char may be signed; without the cast a byte above 127 could give a negative index
        // into `cifre`.
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_'
            || b == '.') {
            r += c;
        } else {
            r += '%';
            // High half first, then low: C3 gives 12 and 3, hence "C3".
            r += cifre[b >> 4];
            r += cifre[b & 15];
        }
    }
    return r;
}

bool Api::flussoNonAperto(const QString &erroreMotore)
{
    // Both parts must be present: the phrase alone could concern some other address, and the path
    // alone some other kind of error. Only the phrase ignores case.
    return erroreMotore.contains(u"failed to open", Qt::CaseInsensitive) && erroreMotore.contains(u"/api/library/stream");
}

QString Api::flusso(const QString &brano, std::optional<int> qualita, bool scarica) const
{
    // Collected first so that the separators come out right: quality 128 with download gives
    // "?qualita=128&scarica=1", and with neither there is no question mark.
    QStringList parametri;
    if (qualita)
        parametri << u"qualita="_s + QString::number(*qualita);
    if (scarica)
        parametri << u"scarica=1"_s;
    // The address does not contain the token; intestazioni() supplies it separately as a header.
    QString url = _base + u"/api/library/stream/"_s + QString::fromLatin1(codificaSegmento(brano));
    if (!parametri.isEmpty())
        url += u'?' + parametri.join(u'&');
    return url;
}

// `percorso` must start with a slash and be percent-encoded already, since it is appended to the
// base unchanged. Ids therefore go through codificaSegmento before they get here.
RichiestaHttp Api::richiesta(QByteArray metodo, const QByteArray &percorso) const
{
    RichiestaHttp r;
    r.metodo = std::move(metodo);
    // Encoded as it stands: %2F in an id must stay an escape, not a slash.
    r.url = QUrl::fromEncoded(_base.toUtf8() + percorso, QUrl::StrictMode);
    r.intestazioni = {{"Authorization", "Bearer " + _token.toUtf8()}};
    return r;
}

QCoro::Task<QByteArray> Api::_leggi(QString percorso) const
{
    RichiestaHttp r = richiesta("GET", percorso.toUtf8());
    r.limite = _tempi.lettura;
    RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    // Tested before the general case, which would otherwise give an ended session the generic
    // server error text.
    if (risposta.stato == 401)
        throw ErroreApi(accessoScaduto, 401);
    // Other 2xx statuses are refused as well: a read needs the body that comes with a 200.
    if (risposta.stato != 200)
        throw ErroreApi(u"Errore del server (%1)"_s.arg(risposta.stato), risposta.stato);
    co_return std::move(risposta.corpo);
}

QCoro::Task<QJsonValue> Api::_get(QString percorso) const
{
    const QByteArray corpo = co_await _leggi(std::move(percorso));
    co_return jsonRigoroso(corpo);
}

QCoro::Task<RispostaHttp> Api::_invia(QByteArray metodo, QString percorso, std::optional<QJsonObject> corpo) const
{
    RichiestaHttp r = richiesta(std::move(metodo), percorso.toUtf8());
    r.limite = _tempi.modifica;
    // The time limit runs only to the response head, so it does not measure how long the body
    // takes.
    r.limiteSoloTesta = true;
    // Without a body no Content-Type is declared; the DELETE calls and impostaPreferito rely on
    // this.
    if (corpo) {
        r.intestazioni.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        r.corpo = QJsonDocument(*corpo).toJson(QJsonDocument::Compact);
    }
    RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato == 401)
        throw ErroreApi(accessoScaduto, 401);
    // Changes may be answered with, say, 201 or 204, so the whole 200-299 range counts as success.
    if (risposta.stato < 200 || risposta.stato > 299)
        throw ErroreApi(u"Il server ha rifiutato la modifica (%1)"_s.arg(risposta.stato), risposta.stato);
    co_return risposta;
}

QCoro::Task<QList<BranoRef>> Api::brani() const
{
    // The one large document goes straight from the bytes to the track
    // decoder, which also rejects malformed JSON.
    const QByteArray corpo = co_await elencoBrani();
    co_return braniJson::elencoDaJson(corpo);
}

QCoro::Task<QByteArray> Api::elencoBrani() const
{
    co_return co_await _leggi(u"/api/library/tracks"_s);
}

QCoro::Task<QJsonObject> Api::statistiche() const
{
    QJsonValue v;
    try {
        // Only a refusal is forgiven here. No answer, or malformed JSON, is a different exception
        // and still reaches the caller.
        v = co_await _get(u"/api/me/stats"_s);
    } catch (const ErroreApi &e) {
        // Statistics are optional for building the library.
        if (e.statoHttp() == 401)
            throw;
        // A 404 or a 500, for example, ends here as empty statistics, while a 401 has been
        // rethrown because the session is over.
        co_return QJsonObject();
    }
    if (!v.isObject())
        throw ErroreDecodifica(u"statistiche: atteso un oggetto JSON"_s);
    co_return v.toObject();
}

QCoro::Task<QStringList> Api::preferiti() const
{
    const QJsonArray elenco = lista(co_await _get(u"/api/me/favorites"_s), u"preferiti");
    QStringList ids;
    // The set answers "already seen?" quickly while the list keeps the order of first appearance:
    // a, b, a gives a, b.
    QSet<QString> visti;
    for (const QJsonValue &e : elenco) {
        const QJsonValue id = e.toObject().value(u"trackId");
        // Elements that are not objects, or have no trackId, are skipped one by one; a trackId of
        // another type fails the whole list instead.
        if (!e.isObject() || id.isUndefined() || id.isNull())
            continue;
        if (!id.isString())
            throw ErroreDecodifica::tipoErrato(u"trackId", u"un testo");
        if (!visti.contains(id.toString())) {
            visti.insert(id.toString());
            ids.append(id.toString());
        }
    }
    co_return ids;
}

QCoro::Task<QList<Playlist>> Api::playlist() const
{
    const QJsonArray voci = co_await playlistJson();
    QList<Playlist> elenco;
    // playlistJson has already refused elements that are not objects, so toObject never
    // substitutes an empty one here.
    for (const QJsonValue &e : voci)
        elenco.append(Playlist::daJson(e.toObject()));
    co_return elenco;
}

QCoro::Task<QJsonArray> Api::playlistJson() const
{
    const QJsonArray voci = lista(co_await _get(u"/api/playlists"_s), u"playlist");
    // One wrong element rejects the entire answer, so callers never get a partial list.
    for (const QJsonValue &e : voci)
        if (!e.isObject())
            throw ErroreDecodifica(u"playlist: ogni elemento deve essere un oggetto"_s);
    co_return voci;
}

QCoro::Task<QJsonArray> Api::cronologia() const
{
    const QJsonValue v = co_await _get(u"/api/me/history?limit=400"_s);
    // Only the outer list is checked; the elements are handed on undecoded.
    co_return lista(v, u"cronologia");
}

QCoro::Task<> Api::svuotaCronologia() const
{
    co_await _invia("DELETE", u"/api/me/history"_s);
}

QCoro::Task<Playlist> Api::creaPlaylist(QString nome) const
{
    // Bodies are built before the co_await: g++ 12 mishandles braced
    // temporaries inside coroutine argument lists.
    const QJsonObject corpo{{u"title"_s, nome}, {u"description"_s, u""_s}};
    // The answer to the POST describes the new playlist, so it is read strictly and returned
    // without a second request.
    const RispostaHttp r = co_await _invia("POST", u"/api/playlists"_s, corpo);
    const QJsonValue v = jsonRigoroso(r.corpo);
    if (!v.isObject())
        throw ErroreDecodifica(u"nuova playlist: atteso un oggetto JSON"_s);
    co_return Playlist::daJson(v.toObject());
}

QCoro::Task<> Api::rinominaPlaylist(QString id, QString nome, QString descrizione) const
{
    // Both fields are sent each time, so a caller changing only the name must also pass the
    // description it wants to keep.
    const QJsonObject corpo{{u"title"_s, nome}, {u"description"_s, descrizione}};
    co_await _invia("PUT", u"/api/playlists/"_s + QString::fromLatin1(codificaSegmento(id)), corpo);
}

QCoro::Task<> Api::eliminaPlaylist(QString id) const
{
    co_await _invia("DELETE", u"/api/playlists/"_s + QString::fromLatin1(codificaSegmento(id)));
}

QCoro::Task<> Api::aggiungiAPlaylist(QString id, QString brano) const
{
    const QJsonObject corpo{{u"trackId"_s, brano}};
    co_await _invia("POST", u"/api/playlists/"_s + QString::fromLatin1(codificaSegmento(id)) + u"/tracks"_s, corpo);
}

QCoro::Task<> Api::togliDaPlaylist(QString id, QString brano) const
{
    // Each id is encoded on its own, so the slashes written here are the only separators in the
    // path.
    co_await _invia("DELETE", u"/api/playlists/"_s + QString::fromLatin1(codificaSegmento(id)) + u"/tracks/"_s
                                  + QString::fromLatin1(codificaSegmento(brano)));
}

QCoro::Task<> Api::impostaPreferito(QString brano, bool preferito) const
{
    // The same address serves both cases and no body is sent: the method alone says whether to add
    // or remove.
    co_await _invia(preferito ? "PUT" : "DELETE",
                    u"/api/me/favorites/"_s + QString::fromLatin1(codificaSegmento(brano)));
}

// The shared pointer keeps the file open for as long as the request holds it; QFile closes it when
// the last owner goes.
std::shared_ptr<QIODevice> Api::apriPerCaricare(const QString &percorso)
{
    auto file = std::make_shared<QFile>(percorso);
    if (!file->open(QIODevice::ReadOnly))
        throw FileIlleggibile(u"non riesco a leggere «%1»: %2"_s.arg(percorso, file->errorString()).toStdString());
    return file;
}

QCoro::Task<QJsonObject> Api::carica(QString percorso, QString nomeFile,
                                     std::function<void(qint64, qint64)> avanzamento) const
{
    RichiestaHttp r = richiesta("POST", "/api/library/upload");
    r.intestazioni.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    r.intestazioni.append(qMakePair(QByteArray("x-filename"), codificaNomeFile(nomeFile)));
    // Opening comes before the co_await, so an unreadable file throws without anything being sent.
    // The request gets the open device rather than the file's contents.
    r.sorgente = apriPerCaricare(percorso);
    r.avanzamentoInvio = std::move(avanzamento);
    r.limite = _tempi.caricamento;
    const RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato == 401)
        throw ErroreApi(accessoScaduto, 401);
    // Read before the status is judged, as success and refusal both use it. A body that is not a
    // JSON object becomes an empty object, so an odd error page still leads to the fallback text
    // below.
    const QJsonObject o = oggettoOVuoto(risposta.corpo);
    if (risposta.stato == 200 || risposta.stato == 201)
        co_return o;
    // The server's own reason wins; without one, a 413 reads "caricamento non riuscito (413)".
    throw ErroreApi(spiegazione(o, u"error").value_or(u"caricamento non riuscito (%1)"_s.arg(risposta.stato)),
                    risposta.stato);
}

QCoro::Task<QJsonObject> Api::cercaOnline(QString testo) const
{
    RichiestaHttp r = richiesta("POST", "/api/library/fetch");
    r.intestazioni.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    r.corpo = QJsonDocument(QJsonObject{{u"query"_s, testo}}).toJson(QJsonDocument::Compact);
    r.limite = _tempi.ricercaOnline;
    const RispostaHttp risposta = co_await inviaHttp(_http, std::move(r));
    if (risposta.stato == 401)
        throw ErroreApi(accessoScaduto, 401);
    const QJsonObject o = oggettoOVuoto(risposta.corpo);
    if (risposta.stato == 200)
        co_return o;
    // Preference goes to "messaggio", then to "error", then to a fixed text.
    const auto messaggio = spiegazione(o, u"messaggio");
    throw ErroreApi(messaggio ? *messaggio : spiegazione(o, u"error").value_or(u"ricerca non riuscita"_s),
                    risposta.stato);
}
