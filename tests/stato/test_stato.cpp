// The state store: optimistic changes against ondalia-server, and the
// settings document in a real store.
#include "stato_di_prova.h"
#include "api/api.h"
#include "aspetto/aspetto.h"
#include "locali/locali.h"
#include "moduli/moduli.h"
#include "segreti/archivio_ripiego.h"
#include "stato/riduci_trasparenza.h"
#include "stato/stato.h"

#include "attese.h"
#include "server_di_prova.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using prova::aspetta;
using prova::ServerDiProva;

namespace {

using Ambiente = StatoDiProva;

// A store whose reads fail while `lettureRotte` is above zero, one per read.
class ArchivioInstabile : public ArchivioSicuro
{
public:
    explicit ArchivioInstabile(ArchivioSicuro &dentro)
        : _dentro(dentro)
    {
    }
    int lettureRotte = 0;

    // Being a coroutine, it hands the error to whoever awaits the task instead of throwing at the
    // call. The counter goes down before the throw, so with 1 the first read fails and the second
    // reaches the inner store.
    QCoro::Task<std::optional<QString>> leggi(QString chiave) override
    {
        if (lettureRotte > 0) {
            --lettureRotte;
            throw ErroreArchivio("portachiavi bloccato");
        }
        co_return co_await _dentro.leggi(chiave);
    }
    // Writes and removals never fail here, so whatever the state store decides to save does land
    // in the inner store, where a test can look at it.
    QCoro::Task<> scrivi(QString chiave, QString valore) override { return _dentro.scrivi(chiave, valore); }
    QCoro::Task<> rimuovi(QString chiave) override { return _dentro.rimuovi(chiave); }

private:
    // Not owned: the wrapped store must outlive this one.
    ArchivioSicuro &_dentro;
};

// A state store signed in to the server, with its library and playlists.
struct Collegato : Ambiente
{
    // Declared before the rest so that it is running when the constructor asks for its token and
    // address.
    ServerDiProva server;
    std::shared_ptr<const Api> api;
    BranoRef onda, sera, riva;
    PlaylistRef lista;

    // Builds the state by hand from real server answers: the library is fetched, three tracks are
    // picked out by title, and one empty playlist is created on the server. The store then starts
    // with no favourites and that single playlist.
    Collegato()
    {
        api = std::make_shared<Api>(server.token(), server.url());
        const auto libreria = Libreria::daServer(aspetta(api->brani()), {}, {});
        for (const BranoRef &b : libreria->brani) {
            if (b->titolo == u"Onda")
                onda = b;
            if (b->titolo == u"Sera")
                sera = b;
            if (b->titolo == u"Riva")
                riva = b;
        }
        const Playlist p = aspetta(api->creaPlaylist(u"Sera d'estate"_s));
        // The store gets this same shared object, so the tests see its optimistic changes, and
        // their undoing, directly through `lista`.
        lista = std::make_shared<Playlist>(p);
        stato.imposta(api, libreria, {}, {lista});
    }

    // Asks the server again instead of trusting local state. It takes the first playlist, so there
    // must be at least one.
    QStringList braniSulServer()
    {
        return aspetta(api->playlist()).first().brani;
    }
};

TEST(Stato, CambiaPreferitoSubitoPoiDalServer)
{
    Collegato s;
    QSignalSpy cambi(&s.stato, &Stato::cambiato);
    // The task is kept and not awaited yet: the next check looks at the state while the request is
    // still open.
    auto task = s.stato.cambiaPreferito(s.onda);
    EXPECT_TRUE(s.stato.preferito(*s.onda)) << "changed before the server answers";
    aspetta(std::move(task));
    EXPECT_EQ(aspetta(s.api->preferiti()), QStringList{s.onda->id});
    EXPECT_EQ(s.stato.braniPreferiti(), QList<BranoRef>{s.onda});
    // One signal for the whole change; the server's confirmation does not announce it a second
    // time.
    EXPECT_EQ(cambi.count(), 1);
    EXPECT_TRUE(s.stato.avviso().isEmpty());

    // Refused: undone, with the server's reason.
    s.server.guasto({{u"prefisso"_s, u"/api/me/favorites"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    // The track is a favourite by now, so this call tries to remove it; after the refusal it must
    // still be there.
    aspetta(s.stato.cambiaPreferito(s.onda));
    EXPECT_TRUE(s.stato.preferito(*s.onda));
    EXPECT_EQ(s.stato.avviso(),
              u"Non sono riuscito a aggiornare i preferiti: Il server ha rifiutato la modifica (500)."_s);

    // Offline: undone, with the connection text; a removed favourite goes back to its place.
    aspetta(s.stato.cambiaPreferito(s.sera));
    // Before the stop the order is onda, sera. Removing onda leaves sera alone, and the undo must
    // put onda back at the front; appending it would give sera, onda.
    s.server.ferma();
    auto togli = s.stato.cambiaPreferito(s.onda);
    EXPECT_FALSE(s.stato.preferito(*s.onda));
    aspetta(std::move(togli));
    EXPECT_TRUE(s.stato.preferito(*s.onda));
    EXPECT_EQ(s.stato.idPreferiti(), (QStringList{s.onda->id, s.sera->id}));
    EXPECT_EQ(s.stato.avviso(), u"Non sono riuscito a aggiornare i preferiti: controlla la connessione."_s);
}

TEST(Stato, PreferitiNellOrdineInCuiSonoStatiAggiunti)
{
    Collegato s;
    // Set directly on the server, sera before onda, so that the store receives an order it did not
    // make itself.
    for (const BranoRef &b : {s.sera, s.onda})
        aspetta(s.api->impostaPreferito(b->id, true));
    s.stato.imposta(s.api, s.stato.libreria(), aspetta(s.api->preferiti()), {});
    // A new favourite goes to the end, and the server must put it there too.
    aspetta(s.stato.cambiaPreferito(s.riva));
    EXPECT_EQ(s.stato.braniPreferiti(), (QList<BranoRef>{s.sera, s.onda, s.riva}));
    EXPECT_EQ(aspetta(s.api->preferiti()), s.stato.idPreferiti()) << "the next load keeps the order";
}

TEST(Stato, LoStessoAvvisoSiSenteDiNuovo)
{
    Ambiente a;
    QSignalSpy avvisi(&a.stato, &Stato::avvisoCambiato);
    a.stato.mostraAvviso(u"x"_s);
    a.stato.mostraAvviso(u"x"_s);
    // Setting the same text twice would look like no change to a listener, so the second call
    // clears the notice first: one signal for the first call and two for the second.
    EXPECT_EQ(avvisi.count(), 3) << "set, cleared, set again";
    EXPECT_EQ(a.stato.avviso(), u"x");
}

TEST(Stato, PlaylistOttimistiche)
{
    Collegato s;
    aspetta(s.stato.aggiungi(s.lista, s.onda));
    aspetta(s.stato.aggiungi(s.lista, s.sera));
    aspetta(s.stato.aggiungi(s.lista, s.onda)); // already there: no request at all
    // Both tracks appear once, in the order they were added, and the server holds the same list.
    EXPECT_EQ(s.lista->brani, (QStringList{s.onda->id, s.sera->id}));
    EXPECT_EQ(s.braniSulServer(), s.lista->brani);
    EXPECT_EQ(s.stato.braniDi(*s.lista), (QList<BranoRef>{s.onda, s.sera}));

    aspetta(s.stato.rinomina(s.lista, u"Notte"_s));
    EXPECT_EQ(aspetta(s.api->playlist()).first().titolo, u"Notte");

    // The rename below meets this single 500: the title must return to the last one the server
    // accepted, not to the one the playlist was created with.
    s.server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    aspetta(s.stato.rinomina(s.lista, u"Alba"_s));
    EXPECT_EQ(s.lista->titolo, u"Notte");
    EXPECT_EQ(s.stato.avviso(), u"Non sono riuscito a rinominare la playlist: Il server ha rifiutato la modifica (500)."_s);

    // A duplicated id: the first occurrence goes, and comes back there on failure.
    s.lista->brani = {s.sera->id, s.onda->id, s.sera->id};
    s.server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 503}, {u"volte"_s, 1}});
    auto togli = s.stato.togli(s.lista, s.sera);
    // From sera, onda, sera only the first sera leaves while the request is open; the last one is
    // not touched.
    EXPECT_EQ(s.lista->brani, (QStringList{s.onda->id, s.sera->id}));
    aspetta(std::move(togli));
    // The undo restores position 0 and not merely the membership, so the list is sera, onda, sera
    // again.
    EXPECT_EQ(s.lista->brani, (QStringList{s.sera->id, s.onda->id, s.sera->id}));
    EXPECT_TRUE(s.stato.avviso().startsWith(u"Non sono riuscito a togliere il brano: "));

    s.server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    aspetta(s.stato.aggiungi(s.lista, s.onda)); // present: nothing happens, the fault stays armed
    // This request spends the fault left armed above. The playlist must be back in the list as the
    // same object, not as a copy.
    aspetta(s.stato.elimina(s.lista));
    EXPECT_EQ(s.stato.elencoPlaylist(), QList<PlaylistRef>{s.lista});
    EXPECT_EQ(s.stato.avviso(), u"Non sono riuscito a eliminare la playlist: Il server ha rifiutato la modifica (500)."_s);

    // The fault is used up, so the same call now goes through, here and on the server.
    aspetta(s.stato.elimina(s.lista));
    EXPECT_TRUE(s.stato.elencoPlaylist().isEmpty());
    EXPECT_TRUE(aspetta(s.api->playlist()).isEmpty());
}

TEST(Stato, CreaPlaylist)
{
    Collegato s;
    const PlaylistRef nuova = aspetta(s.stato.creaPlaylist(u"Corsa"_s));
    ASSERT_TRUE(nuova);
    EXPECT_EQ(s.stato.elencoPlaylist().size(), 2);
    // The returned reference is the very object appended to the list, so a caller can use it at
    // once for further changes.
    EXPECT_EQ(s.stato.elencoPlaylist().last(), nuova);

    s.server.guasto({{u"prefisso"_s, u"/api/playlists"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    // Failure is told by an empty reference. The list stays at two, and this notice carries no
    // reason from the server.
    EXPECT_FALSE(aspetta(s.stato.creaPlaylist(u"Altra"_s)));
    EXPECT_EQ(s.stato.avviso(), u"Non sono riuscito a creare la playlist."_s);
    EXPECT_EQ(s.stato.elencoPlaylist().size(), 2);
}

TEST(Stato, Preferenze)
{
    Ambiente a;
    // Written straight into the store, past the state's own checks, to plant values of the wrong
    // type: a real for the bass, a text for the folders, a number for a switch.
    aspetta(a.archivio.scrivi(u"impostazioni"_s, uR"({"extra":{"audio.bassi":40.0,"audio.aria":30,"locali.cartelle":"/musica",
        "ricerche.recenti":["rock",5,null],"locali.attivo":false,"offline.finestra":1}})"_s));
    aspetta(a.stato.caricaImpostazioni());
    // leggi does not convert: a value of another type gives nothing back, the same as a missing
    // key.
    EXPECT_FALSE(a.stato.leggi(u"audio.bassi"_s, TipoPreferenza::intero)) << "a real is not an integer";
    EXPECT_EQ(a.stato.leggi(u"audio.aria"_s, TipoPreferenza::intero)->toLongLong(), 30);
    EXPECT_FALSE(a.stato.leggi(u"audio.aria"_s, TipoPreferenza::booleano));
    EXPECT_TRUE(a.stato.leggi(u"ricerche.recenti"_s, TipoPreferenza::lista));
    EXPECT_FALSE(a.stato.leggi(u"assente"_s, TipoPreferenza::testo));

    const PreferenzeLettore lettore = a.stato.preferenzeLettore();
    // The stored 40.0 is a real, so the bass falls back to its default of 0, while the integer 30
    // beside it is taken.
    EXPECT_EQ(lettore.bassi, 0);
    EXPECT_EQ(lettore.aria, 30);
    EXPECT_FALSE(lettore.esclusivo);
    Locali locali(a.dir.path(), QProcessEnvironment());
    moduli::impostaLocali(a.stato, locali, QProcessEnvironment());
    EXPECT_FALSE(locali.attivo());
    EXPECT_TRUE(locali.cartelle().isEmpty()) << "a text where a list belongs reads as absent";
    QProcessEnvironment prova;
    prova.insert(u"ONDALIA_LOCALI_PROVA"_s, u"/tmp/prova"_s);
    // The environment variable wins over the stored folders, and its folder is listed for reading
    // even though the document says "locali.attivo": false.
    moduli::impostaLocali(a.stato, locali, prova);
    EXPECT_EQ(locali.cartelle(), QStringList{u"/tmp/prova"_s});
    EXPECT_EQ(locali.daLeggere(), QStringList{u"/tmp/prova"_s});
    EXPECT_FALSE(moduli::finestraAttiva(a.stato)) << "1 is not true";
    // Entries that are not texts are converted, not dropped: 5 becomes "5" and null an empty text,
    // so the list keeps its three places.
    EXPECT_EQ(moduli::ricercheRecenti(a.stato), (QStringList{u"rock"_s, u"5"_s, u""_s}));

    // The text is trimmed and compared without regard to case, so "ROCK" takes the place of "rock"
    // instead of standing next to it. The single letter that follows is not remembered at all.
    aspetta(moduli::ricordaRicerca(a.stato, u"  ROCK "_s));
    aspetta(moduli::ricordaRicerca(a.stato, u"x"_s));
    EXPECT_EQ(moduli::ricercheRecenti(a.stato), (QStringList{u"ROCK"_s, u"5"_s, u""_s}));
    for (int i = 0; i < 20; ++i)
        aspetta(moduli::ricordaRicerca(a.stato, u"ricerca %1"_s.arg(i)));
    // Three entries and twenty new ones would make 23; only the 15 most recent stay, newest first.
    EXPECT_EQ(moduli::ricercheRecenti(a.stato).size(), 15);
    EXPECT_EQ(moduli::ricercheRecenti(a.stato).first(), u"ricerca 19");
}

TEST(Stato, DocumentoDelleImpostazioni)
{
    Ambiente a;
    // The exact text is compared, so both the defaults and the order of the keys are fixed here. A
    // null quality or accent means that none was chosen.
    EXPECT_EQ(a.stato.documentoImpostazioni(),
              R"({"qualita":null,"livellamento":true,"riduciTrasparenza":false,"aspetto":{"tema":0,"accento":null,"scala":1},"extra":{}})");

    PreferenzeLettore lettore;
    lettore.qualita = 256;
    lettore.livellamento = false;
    aspetta(a.stato.scriviPreferenzeLettore(lettore));
    // Transparency and look are set on their own objects, not through Stato, yet the saved
    // document must carry them.
    a.trasparenza.imposta(true);
    a.aspetto.impostaTema(3);
    a.aspetto.impostaAccento(QColor::fromRgba(0xFFFFD60A));
    // The same number as an integer and as a real: the two must still be told apart after saving
    // and loading.
    aspetta(a.stato.scrivi(u"audio.bassi"_s, 40));
    aspetta(a.stato.scrivi(u"volume"_s, 40.0));

    Ambiente b;
    // The second environment has its own store, so copying the document over is like a restart
    // that shares nothing else with the first.
    aspetta(b.archivio.scrivi(u"impostazioni"_s, *aspetta(a.archivio.leggi(u"impostazioni"_s))));
    aspetta(b.stato.caricaImpostazioni());
    EXPECT_EQ(b.stato.preferenzeLettore().qualita, 256);
    EXPECT_FALSE(b.stato.preferenzeLettore().livellamento);
    EXPECT_TRUE(b.trasparenza.attivo());
    EXPECT_EQ(b.aspetto.tema(), 3);
    EXPECT_EQ(b.aspetto.accento(), QColor::fromRgba(0xFFFFD60A));
    EXPECT_EQ(b.stato.leggi(u"audio.bassi"_s, TipoPreferenza::intero)->toLongLong(), 40);
    EXPECT_FALSE(b.stato.leggi(u"volume"_s, TipoPreferenza::intero)) << "a real stays a real through a save";
    // Comparing the whole documents also catches a loss in some field not checked one by one
    // above.
    EXPECT_EQ(b.stato.documentoImpostazioni(), a.stato.documentoImpostazioni());
}

TEST(Stato, OgniTipoScrittoSiRileggeUguale)
{
    using T = TipoPreferenza;
    // A null pointer in a QVariant stands for the JSON null, used below as a list entry.
    const QVariant nullo = QVariant::fromValue(nullptr);
    // Each case gives the value written, the type asked for and the value expected back. Several
    // types fold into one: integers of any width become qlonglong, floats double, string lists
    // QVariantList and hashes QVariantMap, at inner levels too. 4000000000 does not fit a signed
    // 32-bit integer, so it would show a narrowing.
    const struct
    {
        QVariant scritto;
        T tipo;
        QVariant letto;
    } casi[] = {
        {true, T::booleano, true},
        {7, T::intero, qlonglong(7)},
        {std::numeric_limits<qlonglong>::min(), T::intero, std::numeric_limits<qlonglong>::min()},
        {4000000000u, T::intero, qlonglong(4000000000)},
        {qulonglong(1) << 40, T::intero, qlonglong(1) << 40},
        {QVariant::fromValue<short>(-2), T::intero, qlonglong(-2)},
        {0.1, T::reale, 0.1},
        {0.5f, T::reale, 0.5},
        {40.0, T::reale, 40.0},
        {u"àè \"x\"\n"_s, T::testo, u"àè \"x\"\n"_s},
        {QString(), T::testo, u""_s},
        {QStringList{u"a"_s, u"b"_s}, T::lista, QVariantList{u"a"_s, u"b"_s}},
        {QVariantList{1u, u"x"_s, QVariantList{}, nullo, 2.5f}, T::lista,
         QVariantList{qlonglong(1), u"x"_s, QVariantList{}, nullo, 2.5}},
        {QVariantMap{{u"a"_s, 1u}, {u"b"_s, QStringList{u"x"_s}}}, T::mappa,
         QVariantMap{{u"a"_s, qlonglong(1)}, {u"b"_s, QVariantList{u"x"_s}}}},
        {QVariantHash{{u"h"_s, false}}, T::mappa, QVariantMap{{u"h"_s, false}}},
    };
    Ambiente a;
    // The key carries the index of the case: k1 is the 7 and k8 the 40.0 checked again further
    // down.
    for (qsizetype i = 0; i < std::ssize(casi); ++i)
        aspetta(a.stato.scrivi(u"k%1"_s.arg(i), casi[i].scritto));

    Stato riavviato{a.archivio, a.aspetto, a.trasparenza};
    aspetta(riavviato.caricaImpostazioni());
    // Both the store that wrote and one that loaded the saved text must give the same results, so
    // a value cannot change its type merely because the program was restarted.
    for (const Stato *s : {&a.stato, &riavviato}) {
        for (qsizetype i = 0; i < std::ssize(casi); ++i) {
            const auto letto = s->leggi(u"k%1"_s.arg(i), casi[i].tipo);
            // Must stop here on failure, since the next lines dereference the result.
            ASSERT_TRUE(letto) << i << " " << (s == &a.stato ? "scritto" : "riletto");
            // QVariant compares numbers across types, so an int 7 equals a qlonglong 7; the type
            // has to be checked on its own.
            EXPECT_EQ(letto->typeId(), casi[i].letto.typeId()) << i;
            EXPECT_EQ(*letto, casi[i].letto) << i;
        }
    }
    EXPECT_FALSE(riavviato.leggi(u"k8"_s, T::intero)) << "40.0 stays a real";
    EXPECT_FALSE(riavviato.leggi(u"k1"_s, T::reale)) << "7 stays an integer";

    // Values without a JSON form are refused and change nothing.
    const QByteArray prima = a.stato.documentoImpostazioni();
    // NaN and infinity have no JSON number, the largest unsigned value exceeds a signed 64-bit
    // integer, and a colour has no form here. The date sits inside a list: one bad entry refuses
    // the whole list.
    for (const QVariant &v : {QVariant(qQNaN()), QVariant(qInf()), QVariant(std::numeric_limits<qulonglong>::max()),
                              QVariant(QColor(Qt::red)), QVariant(QVariantList{QDateTime()})})
        aspetta(a.stato.scrivi(u"rifiutato"_s, v));
    EXPECT_EQ(a.stato.documentoImpostazioni(), prima);
}

// After an incomplete load, memory holds defaults for what was not reached. A save must therefore
// merge with the stored document: parts never loaded come from there, parts applied or changed
// since come from memory. If the document cannot be read for the merge, the save is given up.
TEST(Stato, UnCaricamentoFallitoNonScriveSopraLeImpostazioni)
{
    const QString valido =
        uR"({"qualita":320,"livellamento":false,"riduciTrasparenza":true,"aspetto":{"tema":3,"accento":null,"scala":1.1},"extra":{"audio.bassi":40}})"_s;
    const struct
    {
        QString salvato;
        int lettureRotte; // 1: the load fails; 2: the save cannot read either
        // Compared as exact text, where key order tells the origin of "aspetto": tema, accento,
        // scala when written from memory, alphabetical when merged into the stored object. In the
        // first case the stored theme 3 survives that way, and only the scale becomes 1.2.
        QString atteso;
    } casi[] = {
        // Stops at "qualita": everything else stored stays, unknown keys too;
        // the value that stopped it is not written back.
        {uR"({"qualita":"alta","livellamento":false,"riduciTrasparenza":true,"aspetto":{"tema":3,"accento":null,"scala":1.1},"extra":{"audio.bassi":40},"futuro":[1]})"_s,
         0,
         uR"({"qualita":null,"livellamento":false,"riduciTrasparenza":true,"aspetto":{"accento":null,"scala":1.2,"tema":3},"extra":{"audio.bassi":40,"locali.attivo":false},"futuro":[1]})"_s},
        // Stops inside "aspetto": what was applied and what changed are ours,
        // the broken entry too.
        {uR"({"qualita":192,"livellamento":false,"aspetto":{"tema":"scuro","scala":1.1},"extra":{"audio.bassi":40}})"_s, 0,
         uR"({"qualita":192,"livellamento":false,"riduciTrasparenza":false,"aspetto":{"tema":0,"accento":null,"scala":1.2},"extra":{"audio.bassi":40,"locali.attivo":false}})"_s},
        {uR"({"livellamento":2,"extra":{"audio.bassi":40,"locali.cartelle":["/musica"]}})"_s, 0,
         uR"({"qualita":null,"livellamento":true,"riduciTrasparenza":false,"aspetto":{"tema":0,"accento":null,"scala":1.2},"extra":{"audio.bassi":40,"locali.attivo":false,"locali.cartelle":["/musica"]}})"_s},
        // The store failed the load and answers at the save.
        {valido, 1,
         uR"({"qualita":320,"livellamento":false,"riduciTrasparenza":true,"aspetto":{"accento":null,"scala":1.2,"tema":3},"extra":{"audio.bassi":40,"locali.attivo":false}})"_s},
        {uR"({"qualita":320,"livellamento":"sì","aspetto":{"tema":2,"scala":"grande"},"extra":{"audio.bassi":40}})"_s, 1,
         uR"({"qualita":320,"livellamento":true,"riduciTrasparenza":false,"aspetto":{"accento":null,"scala":1.2,"tema":2},"extra":{"audio.bassi":40,"locali.attivo":false}})"_s},
        // ... and still cannot be read at the save: nothing is written.
        {valido, 2, valido},
    };
    for (const auto &c : casi) {
        Ambiente a;
        // Only the store under test goes through the failing reads. The setup and the final check
        // use the inner one directly, so they do not use up the count.
        ArchivioInstabile instabile(a.archivio);
        Stato stato(instabile, a.aspetto, a.trasparenza);
        aspetta(a.archivio.scrivi(u"impostazioni"_s, c.salvato));
        // Armed just before the load, which takes the first failure; with 2 the read made by the
        // save takes the other.
        instabile.lettureRotte = c.lettureRotte;
        aspetta(stato.caricaImpostazioni());
        // Two changes after the load, one to the look and one among the extra keys. Each expected
        // text shows both, except the last, where nothing may be written.
        a.aspetto.impostaScala(1.2);
        aspetta(stato.scrivi(u"locali.attivo"_s, false));
        EXPECT_EQ(aspetta(a.archivio.leggi(u"impostazioni"_s))->toStdString(), c.atteso.toStdString());

        // What was saved loads whole: the load reaches "extra", the last key.
        Stato riavviato(a.archivio, a.aspetto, a.trasparenza);
        aspetta(riavviato.caricaImpostazioni());
        // 40 is in each stored document, under "extra". Reading it here shows both that it was not
        // lost and that no bad value before it stops the load any more.
        EXPECT_EQ(riavviato.preferenzeLettore().bassi, 40) << c.salvato.toStdString();
    }
}

TEST(Stato, SceltaDelLettoreSopravviveAlRiavvio)
{
    Ambiente a;
    QSignalSpy cambi(&a.stato, &Stato::preferenzeLettoreCambiate);
    PreferenzeLettore p;
    p.qualita = 192;
    aspetta(a.stato.scriviPreferenzeLettore(p));
    // The bass still has its default, so no key is made for it; only a slider that was moved gets
    // one.
    EXPECT_FALSE(a.stato.leggi(u"audio.bassi"_s, TipoPreferenza::intero)) << "untouched sliders are not written";
    p.livellamento = false;
    p.bassi = 40;
    p.aria = 10;
    p.spazialita = 70;
    p.esclusivo = true;
    aspetta(a.stato.scriviPreferenzeLettore(p));
    // Writing an equal choice must not wake the listeners: a player would otherwise react to
    // nothing.
    aspetta(a.stato.scriviPreferenzeLettore(p)); // unchanged: no signal
    aspetta(a.stato.scrivi(u"audio.aria"_s, 55)); // the same choice through its key
    p.aria = 55;
    EXPECT_EQ(a.stato.preferenzeLettore(), p);
    // One for the quality, one for the group of changes, one for the treble written through its
    // key; the repeated write adds none.
    EXPECT_EQ(cambi.count(), 3);
    // The same choice is readable as a plain setting, with the integer widened to qlonglong.
    EXPECT_EQ(a.stato.leggi(u"audio.spazialita"_s, TipoPreferenza::intero), QVariant(qlonglong(70)));
    EXPECT_EQ(a.stato.leggi(u"audio.esclusivo"_s, TipoPreferenza::booleano), QVariant(true));

    Stato riavviato(a.archivio, a.aspetto, a.trasparenza);
    // Attached before the load, to count what loading itself announces: one signal for the
    // complete choice, not one for each key.
    QSignalSpy caricate(&riavviato, &Stato::preferenzeLettoreCambiate);
    aspetta(riavviato.caricaImpostazioni());
    EXPECT_EQ(riavviato.preferenzeLettore(), p);
    EXPECT_EQ(caricate.count(), 1);

    // 250 is brought down to 100 in the player's preferences instead of being refused.
    aspetta(riavviato.scrivi(u"audio.bassi"_s, 250));
    EXPECT_EQ(riavviato.preferenzeLettore().bassi, 100) << "a slider stays in its range";
}

// The document is read in a fixed order: qualita, livellamento, riduciTrasparenza, aspetto, extra.
// A wrong type ends the reading there: what came before stays applied and what follows keeps its
// default. A missing key does not stop it.
TEST(Stato, CaricamentoSiFermaAlPrimoTipoSbagliato)
{
    struct Caso
    {
        QString documento;
        std::optional<int> qualita;
        bool livellamento, trasparenza;
        int tema;
        // Whether the reading got as far as "extra" and took the key k from it.
        bool conExtra;
    };
    // In the case with quality 128, the quality is applied, "no" is not a boolean and stops the
    // load, so transparency stays false although the document says true. The 320.0 near the end is
    // a real, hence no quality. A text that is not JSON, or whose top level is a list, leaves all
    // the defaults.
    const Caso casi[] = {
        {uR"({})"_s, std::nullopt, true, false, 0, false},
        {uR"({"qualita":192,"riduciTrasparenza":true})"_s, 192, true, true, 0, false},
        {uR"({"qualita":"alta","livellamento":false})"_s, std::nullopt, true, false, 0, false},
        {uR"({"qualita":128,"livellamento":"no","riduciTrasparenza":true})"_s, 128, true, false, 0, false},
        {uR"({"livellamento":false,"aspetto":{"tema":"scuro"},"extra":{"k":1}})"_s, std::nullopt, false, false, 0, false},
        {uR"({"aspetto":{"tema":2},"extra":[1]})"_s, std::nullopt, true, false, 2, false},
        {uR"({"aspetto":{"tema":2},"extra":{"k":1}})"_s, std::nullopt, true, false, 2, true},
        {uR"({"qualita":320.0})"_s, std::nullopt, true, false, 0, false},
        {u"non json"_s, std::nullopt, true, false, 0, false},
        {u"[1,2]"_s, std::nullopt, true, false, 0, false},
    };
    for (const Caso &c : casi) {
        // A new environment for each case, or values applied by the previous document would pass
        // for loaded ones.
        Ambiente a;
        aspetta(a.archivio.scrivi(u"impostazioni"_s, c.documento));
        aspetta(a.stato.caricaImpostazioni());
        EXPECT_EQ(a.stato.preferenzeLettore().qualita, c.qualita) << c.documento.toStdString();
        EXPECT_EQ(a.stato.preferenzeLettore().livellamento, c.livellamento) << c.documento.toStdString();
        EXPECT_EQ(a.trasparenza.attivo(), c.trasparenza) << c.documento.toStdString();
        EXPECT_EQ(a.aspetto.tema(), c.tema) << c.documento.toStdString();
        EXPECT_EQ(a.stato.leggi(u"k"_s, TipoPreferenza::intero).has_value(), c.conExtra) << c.documento.toStdString();
    }
}

} // namespace
