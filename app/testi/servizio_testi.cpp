/*
 * Looks up lyrics over HTTP in two steps. chiedi first asks for the exact track and returns that
 * answer if it is usable; otherwise it searches with a cleaned title and picks from the results.
 * Both requests pass through the same helper, so they share one header, time limit and body limit.
 * The helpers that read the replies decide which outcomes count as "nothing found" and which are
 * thrown as failures.
 */
#include "testi/servizio_testi.h"

#include "api/errori.h"
#include "api/json_risposta.h"
#include "sample/separa_artisti.h"
#include "testi/risposte_testi.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

constexpr auto senzaMaiuscole = QRegularExpression::CaseInsensitiveOption;

// Every value percent-encoded, "+", "&" and "#" included, so a title
// cannot add or cut query parameters.
QUrl indirizzo(const QString &base, const char *percorso, const QList<QPair<QString, QString>> &parametri)
{
    QByteArray query;
    for (const auto &[nome, valore] : parametri) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(nome) + '=' + QUrl::toPercentEncoding(valore);
    }
    QUrl url(base + QLatin1String(percorso));
    // The query is already percent-encoded, hence plain ASCII, so the Latin-1 conversion loses
    // nothing. A title "A&B" arrives here as "A%26B".
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

RichiestaHttp richiesta(QUrl url)
{
    RichiestaHttp r;
    r.url = std::move(url);
    r.intestazioni = {{"User-Agent", "Ondalia/2.0"}};
    r.limite = servizioTesti::limite;
    r.corpoMassimo = servizioTesti::corpoMassimo;
    return r;
}

std::optional<RispostaTesti> esattaUsabile(const RispostaHttp &r)
{
    // Any other status, even a server error, only means falling through to the search; the search
    // reply then decides whether the lookup failed.
    if (r.stato != 200)
        return std::nullopt;
    return risposteTesti::usabile(jsonRigoroso(r.corpo));
}

RispostaTesti dallaRicerca(const RispostaHttp &r, int durataSecondi)
{
    // A busy or failing service has not said the lyrics are missing: that must
    // not be remembered for a month.
    if (r.stato >= 500 || r.stato == 429 || r.stato == 408)
        throw ServerIrraggiungibile("il servizio dei testi risponde " + std::to_string(r.stato));
    // Other statuses, such as 404, become an empty answer, which the caller may remember as
    // "nothing found".
    if (r.stato != 200)
        return {};
    const QJsonValue v = jsonRigoroso(r.corpo);
    return v.isArray() ? risposteTesti::sceltaDallaRicerca(v.toArray(), durataSecondi) : RispostaTesti{};
}

} // namespace

QString titoloPulito(const QString &titolo)
{
    static const QRegularExpression crediti(QStringLiteral(R"(\s*[\(\[](feat|ft|with|con)\.?[^\)\]]*[\)\]])"),
                                            senzaMaiuscole);
    static const QRegularExpression versione(QStringLiteral(R"(\s+-\s+.*(remaster|version|edit|mix|live).*$)"),
                                             senzaMaiuscole);
    QString t = titolo;
    t.remove(crediti);
    // Runs after the credits are gone: "Song (feat. X) - Live 2010" becomes "Song - Live 2010",
    // then "Song". The hyphen needs white space on both sides, so "Semi-Live" stays whole.
    const QRegularExpressionMatch m = versione.match(t);
    if (m.hasMatch())
        t.remove(m.capturedStart(), m.capturedLength());
    return t.trimmed();
}

namespace servizioTesti {

QString artistaCercato(const QString &credito)
{
    const QStringList artisti = separaArtisti(credito);
    return artisti.isEmpty() ? credito : artisti.first();
}

RichiestaHttp richiestaEsatta(const QString &base, const Brano &brano)
{
    return richiesta(indirizzo(base, "/api/get",
                               {{QStringLiteral("track_name"), brano.titolo},
                                {QStringLiteral("artist_name"), artistaCercato(brano.artista)},
                                {QStringLiteral("duration"), QString::number(brano.durataSecondi)}}));
}

RichiestaHttp richiestaRicerca(const QString &base, const Brano &brano)
{
    // No duration is sent here; dallaRicerca receives it instead, to choose among the results.
    return richiesta(indirizzo(base, "/api/search",
                               {{QStringLiteral("track_name"), titoloPulito(brano.titolo)},
                                {QStringLiteral("artist_name"), artistaCercato(brano.artista)}}));
}

// The base and the track are taken by value so that the coroutine keeps them across both waits.
// The network manager is a reference and must outlive the task, and the track must not be null.
QCoro::Task<RispostaTesti> chiedi(QNetworkAccessManager &http, QString base, BranoRef brano)
{
    RichiestaHttp esatta = richiestaEsatta(base, *brano);
    const RispostaHttp primo = co_await inviaHttp(http, std::move(esatta));
    if (auto r = esattaUsabile(primo))
        co_return *r;
    RichiestaHttp ricerca = richiestaRicerca(base, *brano);
    const RispostaHttp secondo = co_await inviaHttp(http, std::move(ricerca));
    co_return dallaRicerca(secondo, brano->durataSecondi);
}

} // namespace servizioTesti
