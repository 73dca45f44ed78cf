// The player as the desktop's media controls see it, on a bus of this test's
// own: playerctl and dbus-send drive a real player (libmpv, null output)
// that plays files opened as from a file manager.
#include "figure/cache_figure.h"
#include "player/lettore.h"
#include "player/motore_mpv.h"
#include "sistema/desktop.h"

#include "attese.h"
#include "bus_privato.h"
#include "file_audio_di_prova.h"
#include "uscita_registrata.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using prova::aspettaFinche;

namespace {

// Encodes a plain 32×32 picture in memory. Each generated track embeds these bytes as its cover,
// so the artUrl check has something to find without a picture file in the tree.
QByteArray copertinaPng()
{
    QImage immagine(32, 32, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return dati;
}

// Counts the PropertiesChanged the player sends, and what each one names.
class Ascolto : public QObject
{
    Q_OBJECT
public:
    // One map for each change of the Player interface, with the new values keyed by property name.
    // Tests clear it just before an action and count it after lasciaArrivare(), so its size is the
    // number of signals that action caused.
    QList<QVariantMap> cambi;
    // Targets carried by Seeked, in microseconds as MPRIS has them: 20 seconds arrives as
    // 20000000.
    QList<qlonglong> salti;

public slots:
    // The parameter types must stay in step with the SLOT() text in SetUp, because that connection
    // is matched by signature at run time. PropertiesChanged is shared by the interfaces on one
    // object path, so the name in the first argument decides what is kept.
    void cambiate(const QString &interfaccia, const QVariantMap &valori, const QStringList &)
    {
        if (interfaccia == u"org.mpris.MediaPlayer2.Player")
            cambi.append(valori);
    }
    void seeked(qlonglong posizione) { salti.append(posizione); }
};

// Builds a bus, three tagged FLAC files, a player and its desktop integration afresh for each
// test. Commands go out through external programs and signals come back to spia over a second
// connection, so what is checked has really crossed the bus.
class Mpris2 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two names make Qt open two separate connections. With one name for both, the second
        // call would hand back the first connection and the listener would not be a client of its
        // own.
        bus = QDBusConnection::connectToBus(_bus.indirizzo(), u"lettore-mpris"_s);
        ascolto = QDBusConnection::connectToBus(_bus.indirizzo(), u"ascolto-mpris"_s);
        ASSERT_TRUE(bus.isConnected());
        const QStringList titoli = {u"Primo"_s, u"Secondo"_s, u"Terzo"_s};
        for (int i = 0; i < titoli.size(); ++i) {
            prova::TagDiProva tag;
            tag.titolo = titoli[i];
            tag.artista = u"Anna Blu"_s;
            tag.album = u"Mare d'inverno"_s;
            tag.artistaAlbum = u"Anna Blu"_s;
            // Track numbers start from 1 while the queue index starts from 0: the file with number
            // 1 is the one at lettore->indice() 0.
            tag.traccia = i + 1;
            tag.copertina = copertinaPng();
            tag.tipoCopertina = u"image/png"_s;
            // Sixty seconds is what comes back as an mpris:length of 60000000, and it leaves room
            // for the jump to 20 seconds.
            tag.secondi = 60;
            file << _dir.filePath(u"%1 %2.flac"_s.arg(i + 1).arg(titoli[i]));
            ASSERT_TRUE(prova::creaFileAudio(file.last(), tag));
        }
        lettore = std::make_unique<Lettore>(
            [] { return std::make_unique<MotoreMpv>(QList<std::pair<QString, QString>>{{u"ao"_s, u"null"_s}}); });
        // The last argument supplies no Api: these tests have no server, and the covers come from
        // the files' own tags.
        figure = std::make_unique<CacheFigure>(_dir.filePath(u"figure"_s), http, [] { return nullptr; });
        // The callbacks only record: notices are added to avvisi, and Raise and Quit each bump a
        // counter, so a test can check them without a window.
        desktop = std::make_unique<IntegrazioneDesktop>(
            IntegrazioneDesktop::Servizi{*lettore, *figure, [this](const QString &t) { avvisi << t; },
                                         _dir.filePath(u"copertine"_s), [this] { ++alzate; }, [this] { ++uscite; }},
            bus, bus);
        // Without a registered name every later command would fail for a reason hard to read, so
        // the fixture stops here.
        ASSERT_TRUE(desktop->mpris().registrato());
        ASSERT_TRUE(ascolto.connect(QString::fromLatin1(Mpris::servizio), QString::fromLatin1(Mpris::percorso),
                                    u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s, &spia,
                                    SLOT(cambiate(QString, QVariantMap, QStringList))));
        ASSERT_TRUE(ascolto.connect(QString::fromLatin1(Mpris::servizio), QString::fromLatin1(Mpris::percorso),
                                    u"org.mpris.MediaPlayer2.Player"_s, u"Seeked"_s, &spia, SLOT(seeked(qlonglong))));
    }

    void TearDown() override
    {
        // The integration works on the player and the picture cache, so it goes first, while both
        // still exist. GoogleTest runs TearDown even after a failed ASSERT in SetUp, hence the
        // null check on the player below.
        desktop.reset();
        if (lettore)
            prova::aspetta(lettore->svuota());
        // Qt keeps connections by name for the whole process. Dropping both names lets the next
        // test's SetUp connect to its own new bus instead of getting this one back.
        QDBusConnection::disconnectFromBus(u"lettore-mpris"_s);
        QDBusConnection::disconnectFromBus(u"ascolto-mpris"_s);
    }

    // The --player option keeps the command to this player's bus name, which must end in "ondalia"
    // after the MPRIS prefix.
    QString playerctl(const QStringList &argomenti)
    {
        return _bus.esegui(u"playerctl"_s, QStringList{u"--player=ondalia"_s} + argomenti);
    }
    // Reads one property through dbus-send. The literal reply still prints type words before the
    // value, so callers look only at the end of the text, with endsWith() or the last field.
    QString proprieta(const QString &interfaccia, const QString &nome)
    {
        return _bus.esegui(u"dbus-send"_s, {u"--session"_s, u"--print-reply=literal"_s,
                                            u"--dest="_s + QString::fromLatin1(Mpris::servizio),
                                            QString::fromLatin1(Mpris::percorso),
                                            u"org.freedesktop.DBus.Properties.Get"_s, u"string:"_s + interfaccia,
                                            u"string:"_s + nome});
    }
    // Asking for the reply makes dbus-send wait for the method to finish and exit with an error if
    // the call fails. The code starts at -1, so a program that never ran does not count as
    // success.
    bool chiama(const QString &metodo)
    {
        int codice = -1;
        _bus.esegui(u"dbus-send"_s, {u"--session"_s, u"--print-reply"_s,
                                     u"--dest="_s + QString::fromLatin1(Mpris::servizio),
                                     QString::fromLatin1(Mpris::percorso), metodo},
                    &codice);
        return codice == 0;
    }
    // A round trip to the player: every signal it sent before answering has
    // arrived by then. Then a little longer for late engine events.
    void lasciaArrivare()
    {
        // The condition is never true, so this is a plain wait of 300 ms. It gives a surplus
        // signal time to show up; without it a count of one could be read too early.
        aspettaFinche([] { return false; }, 300ms);
        proprieta(u"org.mpris.MediaPlayer2.Player"_s, u"PlaybackStatus"_s);
        aspettaFinche([] { return false; }, 50ms);
    }
    double secondiMpris()
    {
        // Position is a whole number of microseconds, so 20000000 becomes 20.0. Text that is not a
        // number reads as 0.
        return proprieta(u"org.mpris.MediaPlayer2.Player"_s, u"Position"_s).section(u' ', -1).toLongLong() / 1e6;
    }
    QStringList chiaviCambiate() const
    {
        // Keeps repeated names, so a failed count shows which property was signalled twice.
        QStringList chiavi;
        for (const QVariantMap &c : spia.cambi)
            chiavi += c.keys();
        return chiavi;
    }

    // Declared first and therefore destroyed last, after the connections and the objects that use
    // the bus. In the same way http outlives the picture cache that was given it.
    prova::BusPrivato _bus;
    QTemporaryDir _dir;
    QDBusConnection bus{u""_s};
    QDBusConnection ascolto{u""_s};
    QNetworkAccessManager http;
    QStringList file;
    std::unique_ptr<Lettore> lettore;
    std::unique_ptr<CacheFigure> figure;
    std::unique_ptr<IntegrazioneDesktop> desktop;
    Ascolto spia;
    QStringList avvisi;
    int alzate = 0, uscite = 0;
};

// One long scenario: each step starts from the state the one before left, such as playing, volume
// 0.5 or first track, so moving a step can change what the later ones should see.
TEST_F(Mpris2, ITastiDelDesktopComandanoIlLettore)
{
    prova::aspetta(desktop->apri(file), 20s);
    ASSERT_TRUE(aspettaFinche([&] { return playerctl({u"status"_s}) == u"Playing"; }, 20s));
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'\n').toStdString();

    // Metadata of the first file, the cover a file that exists.
    const QStringList m = playerctl({u"metadata"_s, u"--format"_s,
                                     u"{{title}}|{{artist}}|{{album}}|{{mpris:length}}|{{mpris:artUrl}}|{{xesam:trackNumber}}"_s})
                              .split(u'|');
    // Fatal, because the lines below index up to m[5]. None of the tags contains the separator, so
    // six placeholders give exactly six fields.
    ASSERT_EQ(m.size(), 6) << m.join(u'|').toStdString();
    EXPECT_EQ(m[0], u"Primo");
    EXPECT_EQ(m[1], u"Anna Blu");
    EXPECT_EQ(m[2], u"Mare d'inverno");
    EXPECT_EQ(m[3], u"60000000");
    const QUrl copertina(m[4]);
    EXPECT_TRUE(copertina.isLocalFile()) << m[4].toStdString();
    EXPECT_TRUE(QFileInfo(copertina.toLocalFile()).isFile()) << m[4].toStdString();
    EXPECT_EQ(m[5], u"1");
    EXPECT_TRUE(proprieta(u"org.mpris.MediaPlayer2"_s, u"Identity"_s).endsWith(u"Ondalia"));
    EXPECT_TRUE(proprieta(u"org.mpris.MediaPlayer2"_s, u"DesktopEntry"_s).endsWith(u"ondalia"));
    // Lets the signals of opening and starting arrive before the list is cleared; a late one would
    // be counted against the pause.
    lasciaArrivare();

    // play-pause: one signal each way, naming only the status.
    spia.cambi.clear();
    playerctl({u"play-pause"_s});
    EXPECT_TRUE(aspettaFinche([&] { return !lettore->staSuonando(); }, 10s));
    lasciaArrivare();
    ASSERT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    EXPECT_EQ(spia.cambi[0].value(u"PlaybackStatus"_s).toString(), u"Paused");
    EXPECT_EQ(spia.cambi[0].size(), 1);
    EXPECT_EQ(playerctl({u"status"_s}), u"Paused");
    spia.cambi.clear();
    EXPECT_TRUE(chiama(u"org.mpris.MediaPlayer2.Player.PlayPause"_s));
    EXPECT_TRUE(aspettaFinche([&] { return lettore->staSuonando(); }, 10s));
    lasciaArrivare();
    ASSERT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    EXPECT_EQ(spia.cambi[0].value(u"PlaybackStatus"_s).toString(), u"Playing");

    // Volume: read back from the player; the same value again changes nothing.
    spia.cambi.clear();
    playerctl({u"volume"_s, u"0.5"_s});
    // 0.5 has an exact binary form, so comparing with == is sound here.
    EXPECT_TRUE(aspettaFinche([&] { return lettore->volume() == 0.5; }));
    EXPECT_TRUE(proprieta(u"org.mpris.MediaPlayer2.Player"_s, u"Volume"_s).endsWith(u"0.5"));
    playerctl({u"volume"_s, u"0.5"_s});
    // NaN differs from every number, itself included, so a test for "same value as before" would
    // let it through. The count of one and the final 0.5 show that it was dropped.
    playerctl({u"volume"_s, u"nan"_s}); // any process on the bus can send it
    lasciaArrivare();
    ASSERT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    EXPECT_EQ(spia.cambi[0].value(u"Volume"_s).toDouble(), 0.5);
    EXPECT_EQ(lettore->volume(), 0.5);

    // Position and seek: SetPosition, then a relative Seek; one Seeked each.
    spia.cambi.clear();
    spia.salti.clear();
    // playerctl turns a bare number into SetPosition and a trailing minus into a relative Seek.
    // Playback goes on meanwhile: from just past 20, five seconds back lands near 15, and the
    // limit of 18 tells the two positions apart.
    playerctl({u"position"_s, u"20"_s});
    EXPECT_TRUE(aspettaFinche([&] { return lettore->tempoFine() >= 20; }, 10s));
    EXPECT_NEAR(secondiMpris(), 20, 1.5);
    playerctl({u"position"_s, u"5-"_s});
    EXPECT_TRUE(aspettaFinche([&] { return lettore->tempoFine() < 18; }, 10s));
    EXPECT_NEAR(playerctl({u"position"_s}).toDouble(), 15, 1.5);
    lasciaArrivare();
    ASSERT_EQ(spia.salti.size(), 2);
    // The first target is absolute, so 0.2 s is enough. The second starts from wherever playback
    // had got to, hence the wider 1.5 s.
    EXPECT_NEAR(spia.salti[0] / 1e6, 20, 0.2);
    EXPECT_NEAR(spia.salti[1] / 1e6, 15, 1.5);
    EXPECT_TRUE(spia.cambi.isEmpty()) << "positions never signal: " << chiaviCambiate().join(u' ').toStdString();

    // next and previous: the metadata change once each.
    spia.cambi.clear();
    playerctl({u"next"_s});
    EXPECT_TRUE(aspettaFinche([&] { return playerctl({u"metadata"_s, u"title"_s}) == u"Secondo"; }, 10s));
    lasciaArrivare();
    ASSERT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    // A map nested in a D-Bus variant arrives as a QDBusArgument, which has to be cast before its
    // keys can be read.
    EXPECT_EQ(qdbus_cast<QVariantMap>(spia.cambi[0].value(u"Metadata"_s)).value(u"xesam:title"_s).toString(),
              u"Secondo");
    spia.cambi.clear();
    playerctl({u"previous"_s});
    EXPECT_TRUE(aspettaFinche([&] { return playerctl({u"metadata"_s, u"title"_s}) == u"Primo"; }, 10s));
    lasciaArrivare();
    EXPECT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    EXPECT_EQ(lettore->indice(), 0);

    // At the last track there is no next any more: CanGoNext changes with it.
    spia.cambi.clear();
    // Index 2 is the last of three. The new metadata and the lost CanGoNext must travel in one
    // signal, as the count of one below requires.
    lettore->salta(2);
    EXPECT_TRUE(aspettaFinche([&] { return playerctl({u"metadata"_s, u"title"_s}) == u"Terzo"; }, 10s));
    lasciaArrivare();
    ASSERT_EQ(spia.cambi.size(), 1) << chiaviCambiate().join(u' ').toStdString();
    EXPECT_EQ(spia.cambi[0].value(u"CanGoNext"_s), QVariant(false));
    EXPECT_TRUE(spia.cambi[0].contains(u"Metadata"_s));

    // Stop stands paused at the start; Raise and Quit reach the window.
    playerctl({u"stop"_s});
    EXPECT_TRUE(aspettaFinche([&] { return !lettore->staSuonando() && lettore->tempoFine() < 1; }, 10s));
    EXPECT_TRUE(chiama(u"org.mpris.MediaPlayer2.Raise"_s));
    EXPECT_TRUE(chiama(u"org.mpris.MediaPlayer2.Quit"_s));
    // No waiting is needed: chiama() returned only after the reply, so the callbacks have already
    // run.
    EXPECT_EQ(alzate, 1);
    EXPECT_EQ(uscite, 1);
}

// OpenUri plays a local file at once; an address elsewhere only says why not.
TEST_F(Mpris2, OpenUriSuonaUnFileLocale)
{
    EXPECT_EQ(playerctl({u"status"_s}), u"Stopped");
    playerctl({u"open"_s, QUrl::fromLocalFile(file[1]).toString()});
    EXPECT_TRUE(aspettaFinche([&] { return playerctl({u"metadata"_s, u"title"_s}) == u"Secondo"; }, 20s));
    EXPECT_TRUE(aspettaFinche([&] { return lettore->staSuonando(); }, 10s));
    playerctl({u"open"_s, u"https://example.invalid/brano.mp3"_s});
    EXPECT_TRUE(aspettaFinche([&] { return !avvisi.isEmpty(); }, 10s));
    EXPECT_EQ(avvisi.value(0), u"Apro solo file di questo computer, non «https://example.invalid/brano.mp3».");
    // The queue still holds just the file opened before, so the refused address neither replaced
    // it nor joined it.
    EXPECT_EQ(lettore->coda().size(), 1);
}

// While another device is the output, the keys command that device and the
// desktop shows what it plays; this machine need not stay awake for it.
TEST_F(Mpris2, InSpecchioITastiComandanoLUscita)
{
    prova::UscitaRegistrata uscita;
    lettore->diventaSpecchio(&uscita);
    // The lookup function finds no local track, so the title shown must come from the remote state
    // itself.
    lettore->mostraRemoto(QJsonObject{{u"trackId"_s, u"remoto"_s}, {u"title"_s, u"Dal salotto"_s},
                                      {u"artist"_s, u"Bruno"_s}, {u"duration"_s, 200}, {u"isPlaying"_s, true},
                                      {u"position"_s, 12.0}},
                          [](const QString &) { return BranoRef(); });
    EXPECT_EQ(playerctl({u"metadata"_s, u"title"_s}), u"Dal salotto");
    EXPECT_EQ(playerctl({u"status"_s}), u"Playing");
    playerctl({u"play-pause"_s});
    playerctl({u"volume"_s, u"0.3"_s});
    // Volume is sent after the pause, so once it is seen both commands are recorded. The 0.3 of
    // MPRIS goes out as 30, and play-pause became "pause" because the remote state says it is
    // playing.
    EXPECT_TRUE(aspettaFinche([&] { return uscita.comandi.contains(u"volume [30]"_s); }));
    EXPECT_EQ(uscita.comandi.value(0), u"pause");
    EXPECT_FALSE(desktop->inibizione().attiva());
    // The player was given the address of a local variable and outlives this test body, so the
    // mirror has to end before uscita goes away. The checks above are not fatal, so this line is
    // reached.
    lettore->smettiSpecchio();
}

} // namespace

#include "test_mpris.moc"
