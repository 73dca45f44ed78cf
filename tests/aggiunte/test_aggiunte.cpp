// Adding songs against ondalia-server: uploads with their notices, summary
// and reload, the online search, and an upload that streams from the file;
// the listening history page's model.
#include "aggiunte/aggiunte.h"
#include "aggiunte/ricerca_online.h"
#include "archivio/in_linea.h"
#include "ascolti/modello_ascolti.h"

#include "attese.h"
#include "memoria_processo.h"
#include "libreria_di_prova.h"
#include "server_di_prova.h"
#include "stato_di_prova.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using prova::memoriaKib;
using prova::aspetta;
using prova::ServerDiProva;

namespace {

// Drives uploads, the online search and the history model against a real test server, and judges
// them by the notices shown, the reloads asked for and the model's contents. Banco joins a
// signed-in state with an Aggiunte working on it, records the non-empty notices in order and
// counts calls to the reload hook. The history tests build their own state, since they need a
// library in it. Coroutines are run to their end with aspetta; actions that start work and return
// are followed by polling. Faults set on the server make chosen requests fail, stall or close.
struct Banco
{
    explicit Banco(ServerDiProva &server)
        : api(std::make_shared<const Api>(server.token(), server.url()))
    {
        // The session is in place but there is no library: the uploads and searches here do
        // without one.
        s.stato.imposta(api, nullptr, {}, {});
        // Stands in for the real reload: it counts and finishes at once. The lambda holds this, so
        // a Banco must stay where it was built.
        s.stato.ricarica = [this]() -> QCoro::Task<> {
            ++ricariche;
            co_return;
        };
        // Empty texts are dropped, so clearing a notice adds no entry and the tests can compare
        // whole lists.
        QObject::connect(&s.stato, &Stato::avvisoCambiato, [this] {
            if (!s.stato.avviso().isEmpty())
                avvisi << s.stato.avviso();
        });
    }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    QString tono(const QString &nome, double hz)
    {
        const QString percorso = dir.filePath(nome);
        EXPECT_TRUE(prova::creaTono(percorso, 1.0, hz, -12, nome, u"Prova"_s));
        return percorso;
    }
    // The QFile closes on return, so the bytes are on disk by the time the caller uses the path.
    QString file(const QString &nome, const QByteArray &dati)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    }

    QTemporaryDir dir;
    StatoDiProva s;
    std::shared_ptr<const Api> api;
    // Takes a reference to the state inside s, so it must stay declared after s: members are built
    // in this order and destroyed in reverse.
    Aggiunte aggiunte{s.stato};
    int ricariche = 0;
    QStringList avvisi;
};


} // namespace

// One batch with a new tone, a file taken from the server's own music folder and a text posing as
// an MP3, so that each possible count in the summary is 1.
TEST(Aggiunte, TreFileUnoPerEsito)
{
    ServerDiProva server;
    Banco b(server);
    const QString presente = QDir(server.cartellaMusica()).filePath(u"Anna/Mare/01 Onda.flac"_s);
    const QString nuovo = b.tono(u"Nuovo.flac"_s, 660);
    const QString finto = b.file(u"finto.mp3"_s, "non sono un mp3");

    // Replaces the file picker. The paths are captured by value in the lambda, which stays stored
    // in scegliFile while its coroutine runs.
    b.aggiunte.scegliFile = [=]() -> QCoro::Task<QStringList> { co_return QStringList{nuovo, presente, finto}; };
    aspetta(b.aggiunte.aggiungi(), std::chrono::seconds(30));
    // The refusal's reason appears in brackets because exactly one file was refused.
    EXPECT_EQ(b.avvisi, (QStringList{u"Carico 1 di 3…"_s, u"Carico 2 di 3…"_s, u"Carico 3 di 3…"_s,
                                     u"1 brano aggiunto, 1 già presenti, 1 non validi (Il file non è un audio valido)."_s}));
    // One reload serves the whole batch, however many files it had.
    EXPECT_EQ(b.ricariche, 1);
    EXPECT_FALSE(b.aggiunte.inCorso());
}

TEST(Aggiunte, SenzaAggiunteNienteRicarica)
{
    ServerDiProva server;
    Banco b(server);
    const QString presente = QDir(server.cartellaMusica()).filePath(u"Anna/Mare/01 Onda.flac"_s);

    // Two files make three notices, two of progress and the summary.
    aspetta(b.aggiunte.carica({b.file(u"a.mp3"_s, "x"), b.file(u"b.flac"_s, "y")}), std::chrono::seconds(30));
    EXPECT_EQ(b.avvisi.last(), u"2 non validi."_s) << "two refusals, no reason";
    aspetta(b.aggiunte.carica({presente}));
    // Skips the three notices of the first batch. With a single file the progress names it instead
    // of counting.
    EXPECT_EQ(b.avvisi.mid(3), (QStringList{u"Carico \"01 Onda.flac\"…"_s, u"1 già presenti."_s}));
    // A missing file raises nothing to the caller: it is counted as refused, with no reason even
    // though it is the only one.
    aspetta(b.aggiunte.carica({b.dir.filePath(u"manca.flac"_s)}));
    EXPECT_EQ(b.avvisi.last(), u"1 non validi."_s) << "a file that cannot be read";
    EXPECT_EQ(b.ricariche, 0);

    // Nothing chosen, or signed out: no notice at all.
    b.avvisi.clear();
    b.aggiunte.scegliFile = []() -> QCoro::Task<QStringList> { co_return QStringList{}; };
    aspetta(b.aggiunte.aggiungi());
    // A null Api is the signed-out state. The picker now returns a real file, so the silence comes
    // from being signed out and not from an empty choice.
    b.s.stato.imposta(nullptr, nullptr, {}, {});
    b.aggiunte.scegliFile = [=]() -> QCoro::Task<QStringList> { co_return QStringList{presente}; };
    aspetta(b.aggiunte.aggiungi());
    EXPECT_TRUE(b.avvisi.isEmpty());
}

// With scegliFile left unset, Aggiunte emits sceltaRichiesta and goes on when rispondiScelta
// brings the files.
TEST(Aggiunte, IlSelettoreDelSistemaRisponde)
{
    ServerDiProva server;
    Banco b(server);
    const QString presente = QDir(server.cartellaMusica()).filePath(u"Anna/Mare/01 Onda.flac"_s);
    QObject::connect(&b.aggiunte, &Aggiunte::sceltaRichiesta, &b.aggiunte, [&] {
        // Queued, so the answer arrives from the event loop after the signal has returned, as it
        // would from a real dialog, and not in the middle of the emission.
        QMetaObject::invokeMethod(&b.aggiunte, [&] { b.aggiunte.rispondiScelta({QUrl::fromLocalFile(presente)}); },
                                  Qt::QueuedConnection);
    });
    b.aggiunte.aggiungiCanzoni();
    EXPECT_TRUE(b.aggiunte.inCorso());
    b.aggiunte.aggiungiCanzoni(); // a second press while one runs does nothing
    ASSERT_TRUE(prova::aspettaFinche([&] { return !b.aggiunte.inCorso(); }, std::chrono::seconds(20)));
    EXPECT_EQ(b.avvisi.last(), u"1 già presenti."_s);
    // A single summary shows that the second press was dropped, not queued for later.
    EXPECT_EQ(b.avvisi.count(u"1 già presenti."_s), 1);
}

TEST(Aggiunte, RicercaOnline)
{
    QTemporaryDir catalogo;
    ASSERT_TRUE(prova::creaTono(catalogo.filePath(u"Elsa - Luna.mp3"_s), 1.0, 500, -15, u"Luna"_s, u"Elsa"_s));
    ServerDiProva::Opzioni opzioni;
    // The server's online search looks in this folder, which holds one song.
    opzioni.catalogo = catalogo.path();
    ServerDiProva server(opzioni);
    Banco b(server);

    RicercaOnline ricerca;
    ricerca.impostaAggiunte(&b.aggiunte);
    // The query is trimmed before it is measured: " l " leaves one character, under the minimum of
    // two.
    ricerca.vai(u" l "_s);
    EXPECT_FALSE(ricerca.inCorso()) << "one character does nothing";

    ricerca.vai(u" luna elsa "_s);
    EXPECT_TRUE(ricerca.inCorso());
    EXPECT_EQ(ricerca.testoAttesa(), u"Cerco «luna elsa»… può volerci qualche minuto."_s);
    // Ignored while a search runs; the message below still speaks of «Luna».
    ricerca.vai(u"altro"_s); // one at a time
    ASSERT_TRUE(prova::aspettaFinche([&] { return !ricerca.inCorso(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(ricerca.successo());
    EXPECT_EQ(ricerca.messaggio(), u"Aggiunto «Luna» di Elsa."_s);
    EXPECT_EQ(b.ricariche, 1);

    // Found again: skipped, the server's words, no reload.
    ricerca.vai(u"luna elsa"_s);
    ASSERT_TRUE(prova::aspettaFinche([&] { return !ricerca.inCorso(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(ricerca.successo());
    EXPECT_EQ(ricerca.messaggio(), u"«Luna» di Elsa è già nella libreria."_s);
    // Still 1: a song that was skipped is a success but leaves the library unchanged, so there is
    // nothing to reload.
    EXPECT_EQ(b.ricariche, 1);

    // Two characters start a search; nothing found is a failure.
    ricerca.vai(u"zq"_s);
    ASSERT_TRUE(prova::aspettaFinche([&] { return !ricerca.inCorso(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(ricerca.successo());
    EXPECT_EQ(ricerca.messaggio(), u"Non ho trovato «zq»."_s);

    // With "volte" at 1 the fault answers one request and is then spent. A refusal that carries a
    // message is shown in the server's words.
    server.guasto({{u"prefisso"_s, u"/api/library/fetch"_s}, {u"stato"_s, 503},
                   {u"corpo"_s, uR"({"messaggio":"Catalogo in manutenzione."})"_s}, {u"volte"_s, 1}});
    EXPECT_EQ(aspetta(b.aggiunte.cercaOnline(u"luna"_s)).messaggio, u"Catalogo in manutenzione."_s);
    // Here the connection closes with no answer, so there are no server's words to show and the
    // generic text is used.
    server.guasto({{u"prefisso"_s, u"/api/library/fetch"_s}, {u"chiudi"_s, true}, {u"volte"_s, 1}});
    const testiAggiunte::EsitoRicerca caduta = aspetta(b.aggiunte.cercaOnline(u"luna"_s));
    EXPECT_FALSE(caduta.successo);
    EXPECT_EQ(caduta.messaggio, u"Ricerca non riuscita: riprova fra poco."_s);

    // Closing the dialog does not stop a search: the library is reloaded.
    server.riscansiona();
    // Held by pointer so that it can be destroyed while its search is still running.
    auto chiusa = std::make_unique<RicercaOnline>();
    chiusa->impostaAggiunte(&b.aggiunte);
    ASSERT_TRUE(QFile::copy(catalogo.filePath(u"Elsa - Luna.mp3"_s), catalogo.filePath(u"Elsa - Sole.mp3"_s)));
    ASSERT_TRUE(prova::creaTono(catalogo.filePath(u"Elsa - Sole.mp3"_s), 1.0, 530, -15, u"Sole"_s, u"Elsa"_s));
    chiusa->vai(u"sole elsa"_s);
    chiusa.reset();
    // The dialog is gone, so the reload count is what remains to watch: 1 from «Luna» earlier, 2
    // once «Sole» has arrived.
    ASSERT_TRUE(prova::aspettaFinche([&] { return b.ricariche == 2; }, std::chrono::seconds(20)));
}

// 200 MB go from the file to the server in pieces: the program's peak
// memory grows by a few MB, not by the file.
TEST(Aggiunte, UnFileGrandeNonEntraInMemoria)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: the peak says nothing here";
#endif
    ServerDiProva::Opzioni opzioni;
    // Raised above the size of the file, which the server would otherwise be free to refuse.
    opzioni.maxCaricamentoMb = 300;
    ServerDiProva server(opzioni);
    Banco b(server);

    // A WAV of silence: a 44-byte head, then 200 MB of samples.
    const qint64 campioni = 200'000'000;
    QFile wav(b.dir.filePath(u"Lungo.wav"_s));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    QByteArray testa("RIFF");
    // WAV numbers go lowest byte first: 44100, or 0xAC44, is written as 44 AC 00 00.
    const auto le32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) testa.append(char((v >> (8 * i)) & 0xff)); };
    const auto le16 = [&](quint16 v) { testa.append(char(v & 0xff)); testa.append(char(v >> 8)); };
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36, plus
    // the samples.
    le32(quint32(36 + campioni));
    testa.append("WAVEfmt ");
    // The format block: 16 bytes long, PCM, 2 channels, 44100 frames a second, 176400 bytes a
    // second, 4 bytes a frame, 16 bits a sample. The byte rate and the frame size must agree with
    // the channels and bits: 2 channels of 2 bytes make 4.
    le32(16); le16(1); le16(2); le32(44100); le32(44100 * 4); le16(4); le16(16);
    testa.append("data");
    le32(quint32(campioni));
    wav.write(testa);
    const QByteArray blocco(1 << 20, '\0');
    // Written 1 MiB at a time, so that making the file does not itself fill memory. 200,000,000
    // bytes take 190 full blocks and a last one of 770,560, which std::min cuts to size.
    for (qint64 scritti = 0; scritti < campioni; scritti += blocco.size())
        wav.write(blocco.constData(), std::min<qint64>(blocco.size(), campioni - scritti));
    wav.close();

    // The peak from here on.
    QFile azzera(u"/proc/self/clear_refs"_s);
    // On Linux, writing 5 here lowers the recorded peak to the present size. Without it, VmHWM
    // could still show an earlier, higher peak.
    ASSERT_TRUE(azzera.open(QIODevice::WriteOnly));
    azzera.write("5");
    // QFile buffers its writes, so closing is what sends the reset to the kernel; it has to come
    // before the first measure.
    azzera.close();
    const qint64 prima = memoriaKib("VmRSS:");

    aspetta(b.aggiunte.carica({wav.fileName()}), std::chrono::seconds(120));
    const qint64 picco = memoriaKib("VmHWM:");
    EXPECT_EQ(b.avvisi.last(), u"1 brano aggiunto."_s);
    // How far it has gone, at whatever points the progress came in.
    EXPECT_TRUE(std::any_of(b.avvisi.cbegin(), b.avvisi.cend(), [](const QString &a) {
        return a.startsWith(u"Carico \"Lungo.wav\"… "_s) && a.endsWith(u'%');
    })) << b.avvisi.join(u" | "_s).toStdString();
    EXPECT_EQ(b.avvisi.first(), u"Carico \"Lungo.wav\"…"_s);
    // Without a valid first figure the difference below would mean nothing.
    ASSERT_GT(prima, 0);
    // The limit is 8 MiB, while the file held whole would add about 195,000 KiB.
    EXPECT_LT(picco - prima, 8 * 1024) << "peak grew by " << (picco - prima) << " KiB";
    std::printf("memoria: %lld KiB prima, picco %lld KiB (+%lld KiB)\n", static_cast<long long>(prima),
                static_cast<long long>(picco), static_cast<long long>(picco - prima));
}

// The history page's model against the server: the days, "Mostra altro",
// emptying, and the messages offline and when the server does not answer.
// The page goes while the server answers: the model goes with it, and the
// answer finds nothing to write into.
TEST(Ascolti, LaPaginaChiusaPrimaDellaRisposta)
{
    ServerDiProva server;
    StatoDiProva s;
    const auto api = std::make_shared<const Api>(server.token(), server.url());
    s.stato.imposta(api, Libreria::daServer(aspetta(api->brani()), {}, {}), {}, {});
    // The first pass closes the page during a load, the second during an emptying; the delayed
    // address changes to match.
    for (const bool svuota : {false, true}) {
        // 300 ms keep the answer pending while the model is destroyed just below.
        server.guasto({{u"prefisso"_s, svuota ? u"/api/me/history"_s : u"/api/me/stats"_s}, {u"ritardoMs"_s, 300}});
        auto m = std::make_unique<ModelloAscolti>();
        m->impostaStato(&s.stato);
        if (svuota)
            m->svuota();
        else
            m->carica();
        m.reset();
        // The condition never holds, so this waits the full 700 ms, well past the 300 ms delay.
        // There is no check to make: the test passes if the late answer does no harm.
        prova::aspettaFinche([] { return false; }, std::chrono::milliseconds(700)); // the answers come back
        server.togliGuasti();
    }
}

TEST(Ascolti, DalServer)
{
    ServerDiProva server;
    StatoDiProva s;
    const auto api = std::make_shared<const Api>(server.token(), server.url());
    const auto libreria = Libreria::daServer(aspetta(api->brani()), {}, {});
    s.stato.imposta(api, libreria, {}, {});
    InLinea inLinea;
    ModelloAscolti m;
    m.impostaStato(&s.stato);
    m.impostaInLinea(&inLinea);
    m.impostaLibreria(LibreriaQml(libreria));
    // Plays are placed around noon and the model's clock is set to 18:00, so the results do not
    // depend on the time of day at which the test runs.
    const QDateTime mezzogiorno(QDate::currentDate(), QTime(12, 0));
    m.adesso = [&] { return mezzogiorno.addSecs(6 * 3600).toMSecsSinceEpoch(); };

    // 100 plays today, then one on each of the 9 days before.
    QJsonArray ascolti;
    // The last play is 99 seconds before noon, still today. Turning over three songs gives the
    // first 34 plays and the others 33 each.
    for (int i = 0; i < 100; ++i)
        ascolti.append(QJsonObject{{u"trackId"_s, libreria->brani.at(i % 3)->id},
                                   {u"at"_s, mezzogiorno.addSecs(-i).toMSecsSinceEpoch()}});
    // addDays keeps the local time across a clock change, so these rows still read 12:00.
    for (int giorno = 1; giorno <= 9; ++giorno)
        ascolti.append(QJsonObject{{u"trackId"_s, libreria->brani.at(0)->id},
                                   {u"at"_s, mezzogiorno.addDays(-giorno).toMSecsSinceEpoch()}});
    server.ascolti(ascolti);

    aspetta(m.caricaOra());
    ASSERT_TRUE(m.pronto());
    EXPECT_EQ(m.messaggio(), QString());
    EXPECT_TRUE(m.conSvuota());
    // 100 plays today and 9 on earlier days.
    EXPECT_EQ(m.totali().first().toMap().value(u"valore"_s), u"109"_s);
    EXPECT_EQ(m.totali().last().toMap().value(u"valore"_s), QString::number(libreria->brani.size()));
    // Three songs were played, so the ranking has three rows even if the library holds more.
    ASSERT_EQ(m.braniTop().size(), 3);
    EXPECT_EQ(m.braniTop().at(2).toMap().value(u"posizione"_s).toInt(), 3);
    EXPECT_EQ(m.elencoTop()->count(), 3);
    // There are ten days with plays, and the page opens with seven. Asking for more brings the
    // other three and leaves nothing further to show.
    ASSERT_EQ(m.gruppi().size(), 7);
    EXPECT_EQ(m.gruppi().first().toMap().value(u"etichetta"_s), u"Oggi"_s);
    EXPECT_EQ(m.gruppi().first().toMap().value(u"conteggio"_s), u"100 brani ascoltati"_s);
    EXPECT_EQ(m.gruppi().at(1).toMap().value(u"conteggio"_s), u"1 brano ascoltato"_s);
    EXPECT_EQ(m.gruppi().at(1).toMap().value(u"righe"_s).toList().first().toMap().value(u"ora"_s), u"12:00"_s);
    EXPECT_TRUE(m.mostraAltro());
    m.altriGiorni();
    EXPECT_EQ(m.gruppi().size(), 10);
    EXPECT_FALSE(m.mostraAltro());

    // Offline: only the connection message, no "Svuota".
    inLinea.imposta(false);
    aspetta(m.caricaOra());
    EXPECT_EQ(m.messaggio(), u"Le statistiche e la cronologia arrivano dal server: servono la connessione."_s);
    EXPECT_FALSE(m.conSvuota());
    inLinea.imposta(true);
    // Just the history request fails, yet the page as a whole reports that the server cannot be
    // reached.
    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"chiudi"_s, true}, {u"volte"_s, 1}});
    aspetta(m.caricaOra());
    EXPECT_EQ(m.messaggio(), u"Non riesco a raggiungere il server. Riprova fra poco."_s);

    // A refused emptying keeps the history and says so; then it goes.
    aspetta(m.caricaOra());
    server.guasto({{u"prefisso"_s, u"/api/me/history"_s}, {u"stato"_s, 500}, {u"volte"_s, 1}});
    aspetta(m.svuotaOra());
    EXPECT_EQ(s.stato.avviso(), u"Non sono riuscito a svuotare la cronologia."_s);
    EXPECT_TRUE(m.conSvuota());
    // The fault is spent, so this request reaches the server. The totals go back to zero together
    // with the days.
    aspetta(m.svuotaOra());
    EXPECT_TRUE(m.gruppi().isEmpty());
    EXPECT_FALSE(m.conSvuota());
    EXPECT_FALSE(m.mostraAltro());
    EXPECT_EQ(m.totali().first().toMap().value(u"valore"_s), u"0"_s);
}
