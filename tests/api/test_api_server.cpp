// The music-server client against ondalia-server on loopback.
#include "api/api.h"
#include "api/errori.h"
#include "api/sso.h"
#include "sample/errore_decodifica.h"

#include "altro_server.h"
#include "attese.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>


#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::AltroServer;
using prova::ServerDiProva;

namespace {

// Runs the Api and Sso clients against a real test server, covering redirects, normal use,
// refusals, malformed answers and lost connections. The tests set a fault on the server for the
// next matching request, make the call and check the value returned or the exception thrown. Three
// exceptions are kept apart: ErroreApi for a refusal, ErroreDecodifica for an answer of the wrong
// shape, and TempoScaduto or ConnessioneFallita when no answer arrives. This helper awaits a call
// and hands back its ErroreApi; if the call succeeds it records a failure and returns an empty
// error, while other exceptions pass through to the test.
template<typename F>
ErroreApi erroreApi(F &&chiamata)
{
    try {
        aspetta(chiamata());
    } catch (const ErroreApi &e) {
        return e;
    }
    ADD_FAILURE() << "nessun ErroreApi";
    return ErroreApi(QString());
}

// A file holding `dati`, for the uploads, which read from files.
QString fileCon(const QByteArray &dati)
{
    // Static, so the folder lasts until the program ends and a returned path stays valid while an
    // upload reads it. The counter gives each call a new file.
    static QTemporaryDir cartella;
    static int n = 0;
    const QString percorso = cartella.filePath(QString::number(++n));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(dati) != dati.size())
        ADD_FAILURE() << "non riesco a scrivere " << percorso.toStdString();
    return percorso;
}

// Returns the first song with this title, or an empty id when there is none.
QString idDi(const QList<BranoRef> &brani, const QString &titolo)
{
    for (const BranoRef &b : brani)
        if (b->titolo == titolo)
            return b->id;
    return {};
}

TEST(ApiServer, IlTokenNonSegueUnRinvioVersoUnAltroServer)
{
    ServerDiProva server;
    AltroServer altro;
    const QString token = server.token();
    const Api api(token, server.url());
    const Sso sso(server.url());
    // Named calls behind one signature, so the loop can put them through the same redirect and say
    // which one failed.
    const std::pair<const char *, std::function<void()>> richieste[] = {
        {"brani", [&] { aspetta(api.brani()); }},
        {"statistiche", [&] { aspetta(api.statistiche()); }},
        {"preferiti", [&] { aspetta(api.preferiti()); }},
        {"playlist", [&] { aspetta(api.playlist()); }},
        {"cronologia", [&] { aspetta(api.cronologia()); }},
        {"svuotaCronologia", [&] { aspetta(api.svuotaCronologia()); }},
        {"creaPlaylist", [&] { aspetta(api.creaPlaylist(u"x"_s)); }},
        {"rinominaPlaylist", [&] { aspetta(api.rinominaPlaylist(u"p"_s, u"x"_s, u""_s)); }},
        {"eliminaPlaylist", [&] { aspetta(api.eliminaPlaylist(u"p"_s)); }},
        {"aggiungiAPlaylist", [&] { aspetta(api.aggiungiAPlaylist(u"p"_s, u"b"_s)); }},
        {"togliDaPlaylist", [&] { aspetta(api.togliDaPlaylist(u"p"_s, u"b"_s)); }},
        {"impostaPreferito", [&] { aspetta(api.impostaPreferito(u"b"_s, true)); }},
        {"carica", [&] { aspetta(api.carica(fileCon("dati"), u"a.mp3"_s)); }},
        {"cercaOnline", [&] { aspetta(api.cercaOnline(u"ab"_s)); }},
        {"sso.nomeUtente", [&] { aspetta(sso.nomeUtente(token)); }},
        {"sso.account", [&] { aspetta(sso.account(token)); }},
        {"sso.esci", [&] { aspetta(sso.esci(token)); }},
    };
    // Another port, and another name for the same address.
    for (const QString &altrove : {u"http://127.0.0.1:%1/altrove"_s.arg(altro.porta),
                                   u"http://localhost:%1/altrove"_s.arg(altro.porta)}) {
        for (const auto &[nome, richiesta] : richieste) {
            // The other server's list keeps growing, so the requests already seen are marked and
            // just the new ones are checked.
            const size_t prima = altro.autorizzazioni().size();
            // 307 asks the client to repeat the request with the same method and body, so uploads
            // and changes would be sent again in full. The prefix "/" matches whatever path the
            // call uses.
            server.guasto({{u"prefisso"_s, u"/"_s}, {u"stato"_s, 307}, {u"posizione"_s, altrove}, {u"volte"_s, 1}});
            try {
                richiesta();
            } catch (const std::exception &) {
                // refused or unreachable: either way the token stayed home
            }
            const auto viste = altro.autorizzazioni();
            // An empty entry is a request that arrived without the header, which this check
            // allows.
            for (size_t i = prima; i < viste.size(); ++i)
                EXPECT_EQ(viste[i], "") << nome << " -> " << altrove.toStdString();
        }
    }

    server.guasto({{u"prefisso"_s, u"/"_s}, {u"stato"_s, 307}, {u"posizione"_s, u"http://localhost:%1/"_s.arg(altro.porta)}, {u"volte"_s, 1}});
    EXPECT_THROW(aspetta(api.preferiti()), ConnessioneFallita) << "a redirect off the server is not followed";
    // The list covers the whole test, so this also says that none of the 34 redirected calls
    // above, 17 for each address, reached the other server, even without a token.
    EXPECT_TRUE(altro.autorizzazioni().empty());

    // A redirect within the server keeps the token.
    server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 307},
                   {u"posizione"_s, server.url() + u"/api/me/favorites"_s}, {u"volte"_s, 1}});
    // The fault is spent on the first request, so the repeated one gets the real answer. Had the
    // token been dropped, it would have been refused with 401.
    EXPECT_TRUE(aspetta(api.preferiti()).isEmpty());
}

TEST(ApiServer, OgniOperazioneRiesce)
{
    QTemporaryDir catalogo;
    ASSERT_TRUE(prova::creaTono(catalogo.filePath(u"Elsa - Luna.mp3"_s), 1.0, 500, -15, u"Luna"_s, u"Elsa"_s));
    ServerDiProva::Opzioni opzioni;
    opzioni.catalogo = catalogo.path();
    ServerDiProva server(opzioni);
    const Api api(server.token(), server.url());

    const QList<BranoRef> brani = aspetta(api.brani());
    ASSERT_EQ(brani.size(), 4);
    const QString onda = idDi(brani, u"Onda"_s);
    const QString sera = idDi(brani, u"Sera"_s);

    // The stream address works with the session's headers.
    QNetworkAccessManager http;
    // The address alone is not enough: the session's headers are copied onto a plain request, as a
    // player outside Api would have to do.
    QNetworkRequest req(QUrl(api.flusso(onda)));
    for (const auto &[k, v] : api.intestazioni().asKeyValueRange())
        req.setRawHeader(k.toUtf8(), v.toUtf8());
    // Declared after the manager, so the reply is destroyed first.
    std::unique_ptr<QNetworkReply> flusso(http.get(req));
    ASSERT_TRUE(prova::aspettaFinche([&] { return flusso->isFinished(); }));
    EXPECT_EQ(flusso->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_GT(flusso->readAll().size(), 1000);

    const QJsonObject stat = aspetta(api.statistiche());
    EXPECT_EQ(stat.value(u"totalListens").toInt(), 1);
    EXPECT_EQ(aspetta(api.cronologia()).size(), 1);
    aspetta(api.svuotaCronologia());
    EXPECT_TRUE(aspetta(api.cronologia()).isEmpty());

    // Favourites come back in the order they were added; adding one again keeps its place.
    const QStringList ordine{sera, idDi(brani, u"Riva"_s), onda, idDi(brani, u"Alba"_s)};
    // Adds four favourites and then the first one again; the list must come back as the original
    // four, with no repeat and no move to the end.
    for (const QString &id : ordine + QStringList{sera})
        aspetta(api.impostaPreferito(id, true));
    EXPECT_EQ(aspetta(api.preferiti()), ordine);
    for (const QString &id : ordine)
        aspetta(api.impostaPreferito(id, false));
    EXPECT_TRUE(aspetta(api.preferiti()).isEmpty());

    const Playlist nuova = aspetta(api.creaPlaylist(u"Sera d'estate"_s));
    EXPECT_EQ(nuova.titolo, u"Sera d'estate");
    aspetta(api.rinominaPlaylist(nuova.id, u"Notte"_s, u"lenta"_s));
    aspetta(api.aggiungiAPlaylist(nuova.id, sera));
    aspetta(api.aggiungiAPlaylist(nuova.id, onda));
    aspetta(api.togliDaPlaylist(nuova.id, sera));
    QList<Playlist> elenco = aspetta(api.playlist());
    ASSERT_EQ(elenco.size(), 1);
    EXPECT_EQ(elenco[0].titolo, u"Notte");
    EXPECT_EQ(elenco[0].descrizione, u"lenta");
    // Two songs were added and the first removed, so one is left.
    EXPECT_EQ(elenco[0].brani, QStringList{onda});
    aspetta(api.eliminaPlaylist(nuova.id));
    EXPECT_TRUE(aspetta(api.playlist()).isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(prova::creaTono(dir.filePath(u"n.flac"_s), 1.0, 700, -12, u"Nuovo"_s, u"Dario"_s));
    const QString dati = dir.filePath(u"n.flac"_s);
    const QJsonObject caricato = aspetta(api.carica(dati, u"Dario – Nuovo è.flac"_s));
    EXPECT_FALSE(caricato.value(u"duplicate").toBool());
    // The dash and the accented letter must survive the upload, since the server names the stored
    // file after them.
    EXPECT_TRUE(QFile::exists(server.cartellaMusica() + u"/caricati/Dario – Nuovo è.flac"_s));
    // The same bytes under another name are recognised as a duplicate, so the name plays no part.
    // It is a normal answer, not an error.
    EXPECT_TRUE(aspetta(api.carica(dati, u"altro.flac"_s)).value(u"duplicate").toBool());

    const QJsonObject trovata = aspetta(api.cercaOnline(u"luna elsa"_s));
    EXPECT_TRUE(trovata.value(u"ok").toBool());
    // The four songs of the start, one uploaded and one fetched; the duplicate adds nothing.
    EXPECT_EQ(aspetta(api.brani()).size(), 6);
}

TEST(ApiServer, RifiutiDiventanoErroriConIlMessaggioGiusto)
{
    ServerDiProva server;
    const Api api(server.token(), server.url());
    const Api scaduta(u"token-finto"_s, server.url());

    // The same message and status must come from reads, changes, uploads and searches alike.
    // Statistics are in the list because 401 is the one refusal they do not swallow.
    for (auto e : {erroreApi([&] { return scaduta.brani(); }), erroreApi([&] { return scaduta.playlist(); }),
                   erroreApi([&] { return scaduta.statistiche(); }),
                   erroreApi([&] { return scaduta.impostaPreferito(u"x"_s, true); }),
                   erroreApi([&] { return scaduta.carica(fileCon("x"), u"a.mp3"_s); }),
                   erroreApi([&] { return scaduta.cercaOnline(u"ab"_s); })}) {
        EXPECT_EQ(e.messaggio(), u"Accesso scaduto: entra di nuovo");
        EXPECT_EQ(e.statoHttp(), 401);
    }

    server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    ErroreApi e = erroreApi([&] { return api.playlist(); });
    EXPECT_EQ(e.messaggio(), u"Errore del server (500)");
    EXPECT_EQ(e.statoHttp(), 500);

    // A read takes only 200; a change takes any 2xx.
    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"stato"_s, 204}, {u"corpo"_s, u""_s}, {u"volte"_s, 1}});
    // 204 is a success in HTTP, but a read needs a body to decode, so it is treated as an error.
    EXPECT_EQ(erroreApi([&] { return api.cronologia(); }).messaggio(), u"Errore del server (204)");
    EXPECT_NO_THROW(aspetta(api.impostaPreferito(idDi(aspetta(api.brani()), u"Onda"_s), true)));

    server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 409}, {u"volte"_s, 1}});
    // A change has its own wording for a refusal, different from the one for reads above.
    e = erroreApi([&] { return api.impostaPreferito(u"x"_s, false); });
    EXPECT_EQ(e.messaggio(), u"Il server ha rifiutato la modifica (409)");
    EXPECT_EQ(e.statoHttp(), 409);

    // Statistics are optional: any refusal but 401 reads as empty.
    server.guasto({{u"prefisso"_s, u"/api/me/stats"_s}, {u"stato"_s, 503}, {u"volte"_s, 1}});
    EXPECT_TRUE(aspetta(api.statistiche()).isEmpty());

    // Upload refusals: the server's "error", else the generic text.
    EXPECT_EQ(erroreApi([&] { return api.carica(fileCon("x"), u"testo.txt"_s); }).statoHttp(), 415);
    EXPECT_TRUE(erroreApi([&] { return api.carica(fileCon("x"), u"testo.txt"_s); }).messaggio().startsWith(u"Formato non supportato"));
    // A body that is not JSON must not reach the user, so the generic text with the status takes
    // its place.
    server.guasto({{u"prefisso"_s, u"/api/library/upload"_s}, {u"stato"_s, 502}, {u"corpo"_s, u"<html>"_s}, {u"volte"_s, 1}});
    EXPECT_EQ(erroreApi([&] { return api.carica(fileCon("x"), u"a.mp3"_s); }).messaggio(), u"caricamento non riuscito (502)");

    // Fetch refusals: "messaggio" first, then "error" as text, then the generic text.
    const std::pair<QString, QString> fetch[] = {
        {uR"({"messaggio":"Non trovato","error":"altro"})"_s, u"Non trovato"_s},
        {uR"({"error":42})"_s, u"42"_s},
        {uR"({"error":null})"_s, u"ricerca non riuscita"_s},
        {u"non json"_s, u"ricerca non riuscita"_s},
    };
    // A number under "error" is turned into text, so 42 is shown as it is, while null counts as
    // absent and falls back to the generic words.
    for (const auto &[corpo, messaggio] : fetch) {
        server.guasto({{u"prefisso"_s, u"/api/library/fetch"_s}, {u"stato"_s, 500}, {u"corpo"_s, corpo}, {u"volte"_s, 1}});
        EXPECT_EQ(erroreApi([&] { return api.cercaOnline(u"ab"_s); }).messaggio(), messaggio) << corpo.toStdString();
    }
}

TEST(ApiServer, RisposteDiFormaSbagliata)
{
    ServerDiProva server;
    const Api api(server.token(), server.url());
    // Answers one request with status 200 and the given body, so the shape of the body is the one
    // thing that can go wrong.
    const auto risponde = [&](const char *percorso, const QString &corpo) {
        server.guasto({{u"prefisso"_s, QString::fromLatin1(percorso)}, {u"stato"_s, 200}, {u"corpo"_s, corpo}, {u"volte"_s, 1}});
    };

    // Entries that are not objects, or whose trackId is null or absent, are skipped. The second
    // "b" is dropped and the first keeps its place, which gives b, a.
    risponde("/api/me/favorites", uR"([{"trackId":null},"x",7,{"altro":1},{"trackId":"b"},{"trackId":"a"},{"trackId":"b"}])"_s);
    EXPECT_EQ(aspetta(api.preferiti()), (QStringList{u"b"_s, u"a"_s}));
    // A trackId of the wrong type is not skipped like a missing one: it refuses the whole answer,
    // the valid "a" included.
    risponde("/api/me/favorites", uR"([{"trackId":"a"},{"trackId":5}])"_s);
    EXPECT_THROW(aspetta(api.preferiti()), ErroreDecodifica);
    risponde("/api/me/favorites", uR"({"trackId":"a"})"_s);
    EXPECT_THROW(aspetta(api.preferiti()), ErroreDecodifica);

    // One song without an id refuses the whole list, so a caller never gets a part of the library
    // that looks complete.
    risponde("/api/library/tracks", uR"([{"id":"1"},{"title":"senza id"}])"_s);
    EXPECT_THROW(aspetta(api.brani()), ErroreDecodifica);
    risponde("/api/library/tracks", u"[{"_s);
    EXPECT_THROW(aspetta(api.brani()), ErroreDecodifica);
    // A field of the wrong type is refused too, rather than read as an empty playlist.
    risponde("/api/playlists", uR"([{"id":"p","tracks":"no"}])"_s);
    EXPECT_THROW(aspetta(api.playlist()), ErroreDecodifica);
    risponde("/api/playlists", uR"([3])"_s);
    EXPECT_THROW(aspetta(api.playlist()), ErroreDecodifica);
    risponde("/api/me/history", u"non json"_s);
    EXPECT_THROW(aspetta(api.cronologia()), ErroreDecodifica);
    risponde("/api/me/stats", u"[]"_s);
    EXPECT_THROW(aspetta(api.statistiche()), ErroreDecodifica);
    // Sent as Base64 because the fault's text fields hold Unicode strings, which cannot carry
    // invalid bytes.
    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"stato"_s, 200}, {u"corpoBase64"_s, u"WyLdIl0="_s}, {u"volte"_s, 1}});
    EXPECT_THROW(aspetta(api.cronologia()), ErroreDecodifica) << "invalid UTF-8 is refused";
}

TEST(ApiServer, TempoScadutoEConnessioneFallitaRestanoDistinti)
{
    ServerDiProva server;
    TempiApi brevi;
    // Shortened so that the test does not wait for the normal limits; the other limits keep their
    // defaults.
    brevi.lettura = brevi.modifica = std::chrono::milliseconds(300);
    const Api api(server.token(), server.url(), httpCondiviso(), brevi);

    // With no "volte" this fault stays until togliGuasti, so it covers both the read and the
    // change that follow.
    server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"trattieni"_s, true}});
    EXPECT_THROW(aspetta(api.playlist()), TempoScaduto);
    EXPECT_THROW(aspetta(api.eliminaPlaylist(u"p"_s)), TempoScaduto);
    server.togliGuasti();

    // The change's limit counts to the head only: a slow body still arrives.
    server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"ritardoMs"_s, 100}, {u"volte"_s, 1}});
    EXPECT_NO_THROW(aspetta(api.creaPlaylist(u"ok"_s)));

    // The connection closes well before the limit, and that must not be reported as a timeout.
    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"chiudi"_s, true}, {u"volte"_s, 1}});
    EXPECT_THROW(aspetta(api.cronologia()), ConnessioneFallita);

    server.ferma();
    // Written out by hand so that an exception of another type is reported with its text.
    try {
        aspetta(api.brani());
        FAIL();
    } catch (const ConnessioneFallita &) {
    } catch (const std::exception &e) {
        FAIL() << "atteso ConnessioneFallita: " << e.what();
    }
    // A 503 gives empty statistics, but a server that cannot be reached must still be told apart
    // from one with nothing to show.
    EXPECT_THROW(aspetta(api.statistiche()), ConnessioneFallita) << "only refusals are swallowed";
}

} // namespace
