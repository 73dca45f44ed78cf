/*
 * Checks the text that goes into and comes out of a scripted run: a comma-separated list is split
 * into step names, each name becomes a typed step, and report lines are laid out to an exact
 * format. These tests compare plain values, and the ids that idCoda and idMotore shorten are
 * passed on to the line builders and the equality check. The last test alone needs a QML scene,
 * built inline, to read the text and type of real controls.
 */
#include "prova/fuoco.h"
#include "prova/passi_prova.h"

#include "motore_qml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace passiProva;

TEST(PassiProva, ElencoDeiPassi)
{
    const QStringList predefiniti = u"0,1,2,3,4,5,6,7,8,9,10,imp,ascolto,testo"_s.split(u',');
    EXPECT_EQ(leggiPassi({}), predefiniti);
    // Nothing is left once the pieces are trimmed, so the defaults come back instead of an empty
    // run.
    EXPECT_EQ(leggiPassi(u" , "_s), predefiniti);
    EXPECT_EQ(leggiPassi(u"attesa-500,foto-start"_s), QStringList({u"attesa-500"_s, u"foto-start"_s}));
    // Blank pieces are dropped after trimming: four commas' worth of input still gives just "3"
    // and "imp".
    EXPECT_EQ(leggiPassi(u" 3 ,imp,,"_s), QStringList({u"3"_s, u"imp"_s}));
}

TEST(PassiProva, OgniNomeIlSuoPasso)
{
    const struct
    {
        QString nome;
        Passo::Tipo tipo;
        // Its meaning follows the type: a section number, a Qt key code, or the figure after the
        // dash. Steps without one expect 0, while "attesa-mezzo" and "attesa--5" keep their type
        // and expect -1.
        int numero;
        // Compared with Passo::nome, so it holds the text after the prefix for views, pages and
        // searches too. "cerca-" is still a search, with empty text, and "citt%C3%A0%20blu" must
        // arrive percent-decoded.
        QString foto;
    } casi[] = {
        {u"0"_s, Passo::sezione, 0, {}},
        {u"10"_s, Passo::sezione, 10, {}},
        {u"imp"_s, Passo::impostazioni, 0, {}},
        {u"ascolto"_s, Passo::ascolto, 0, {}},
        {u"testo"_s, Passo::testo, 0, {}},
        {u"coda-sposta"_s, Passo::codaSposta, 0, {}},
        {u"coda-togli"_s, Passo::codaTogli, 0, {}},
        {u"accesso-sbagliato"_s, Passo::accessoSbagliato, 0, {}},
        {u"notte"_s, Passo::notte, 0, {}},
        {u"indietro"_s, Passo::indietro, 0, {}},
        {u"chiudi"_s, Passo::chiudi, 0, {}},
        {u"giu"_s, Passo::tasto, Qt::Key_Down, {}},
        {u"su"_s, Passo::tasto, Qt::Key_Up, {}},
        {u"destra"_s, Passo::tasto, Qt::Key_Right, {}},
        {u"sinistra"_s, Passo::tasto, Qt::Key_Left, {}},
        {u"ok"_s, Passo::tasto, Qt::Key_Select, {}},
        {u"aggiorna"_s, Passo::aggiorna, 0, {}},
        {u"finto-aggiornamento"_s, Passo::fintoAggiornamento, 0, {}},
        {u"fuoco"_s, Passo::fuoco, 0, {}},
        {u"doppione"_s, Passo::doppione, 0, {}},
        {u"foto-start"_s, Passo::foto, 0, u"start"_s},
        {u"vista-testo"_s, Passo::vista, 0, u"testo"_s},
        {u"pagina-album"_s, Passo::pagina, 0, u"album"_s},
        {u"cerca-citt%C3%A0%20blu"_s, Passo::ricerca, 0, u"città blu"_s},
        {u"cerca-"_s, Passo::ricerca, 0, u""_s},
        {u"attesa-500"_s, Passo::attesa, 500, {}},
        {u"aggiungi"_s, Passo::aggiungi, 0, {}},
        {u"svuota"_s, Passo::svuota, 0, {}},
        {u"online-Mezzanotte Kairo"_s, Passo::cercaCanzone, 0, u"Mezzanotte Kairo"_s},
        {u"scorri-620"_s, Passo::scorri, 620, {}},
        {u"scorri-giu"_s, Passo::scorri, -1, {}},
        {u"attesa-mezzo"_s, Passo::attesa, -1, {}},
        {u"attesa--5"_s, Passo::attesa, -1, {}},
        {u"Imp"_s, Passo::altro, 0, {}},
        {u"sezione"_s, Passo::altro, 0, {}},
    };
    // All rows share the same expectation lines, so the step's name is printed to tell which one
    // failed.
    for (const auto &c : casi) {
        const Passo p = classifica(c.nome);
        EXPECT_EQ(p.tipo, c.tipo) << c.nome.toStdString();
        EXPECT_EQ(p.numero, c.numero) << c.nome.toStdString();
        EXPECT_EQ(p.nome, c.foto) << c.nome.toStdString();
    }
}

TEST(PassiProva, RigheDelRapporto)
{
    // Milliseconds are padded to three digits: 89 is written .089.
    EXPECT_EQ(rigaInizio(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89))), u"inizio 2026-03-04 05:06:07.089"_s);
    EXPECT_EQ(rigaOk(u"attesa-500"_s), u"ok attesa-500"_s);
    EXPECT_EQ(rigaErrore(u"doppione"_s, u"nessuna sessione"_s, u"    (std::runtime_error)"_s),
              u"ERRORE doppione: nessuna sessione\n    (std::runtime_error)"_s);
    // Coordinates are rounded, not cut: 10.4 gives 10, 20.5 gives 21 and 99.6 gives 100.
    EXPECT_EQ(rigaFuoco(u"Home"_s, QRectF(10.4, 20.5, 99.6, 40), u"FocusScope"_s, 3),
              u"fuoco: \"Home\" a 10,21 100x40 | scopo FocusScope (3 figli)"_s);
}

TEST(PassiProva, IdDellaCodaEDelMotore)
{
    // Ids keep their first six characters, spaces included, so the third ends in a space; shorter
    // ones stay whole.
    const QStringList coda = idCoda({u"abcdef123"_s, u"xy"_s, u"a b c d e f"_s});
    EXPECT_EQ(coda, QStringList({u"abcdef"_s, u"xy"_s, u"a b c "_s}));

    // The last path segment counts, without query or trailing slash, and is decoded before the
    // cut: "a%20b%20c%20d" becomes "a b c d", then "a b c ". Cutting first would leave "a%20b%".
    const QStringList motore = idMotore({
        u"http://127.0.0.1:8480/api/stream/abcdef123?quality=320"_s,
        u"http://127.0.0.1:8480/api/stream/xy/"_s,
        u"http://127.0.0.1:8480/api/stream/a%20b%20c%20d?x=1"_s, // our addresses encode the id
        u"/home/me/Musica/brano lungo.flac"_s,                   // a local file: its name
        u"file:///home/me/Musica/01.mp3?v=2"_s,
    });
    EXPECT_EQ(motore, QStringList({u"abcdef"_s, u"xy"_s, u"a b c "_s, u"brano "_s, u"01.mp3"_s}));

    // Labels are padded so that "prima" and "dopo" lines align, as do "coda:" and "mpv :".
    EXPECT_EQ(rigaCoda(u"prima"_s, coda), u"prima  coda: abcdef xy a b c "_s);
    EXPECT_EQ(rigaMpv(u"prima"_s, coda), u"prima  mpv : abcdef xy a b c "_s);
    EXPECT_EQ(rigaCoda(u"dopo"_s, {u"ab"_s}), u"dopo   coda: ab"_s);
    EXPECT_EQ(rigaMpv(u"dopo"_s, {}), u"dopo   mpv : "_s);
    // The first three engine ids match the queue; the two local files after them make the full
    // lists differ.
    EXPECT_EQ(rigaUguali(coda, motore.mid(0, 3)), u"uguali: true"_s);
    EXPECT_EQ(rigaUguali(coda, motore), u"uguali: false"_s);
}

// The names the focus line and the television's trace give controls.
TEST(PassiProva, TestoDiUnControllo)
{
    // Declared first so that it is destroyed last, after the component and the objects created
    // from it.
    QQmlEngine motore;
    preparaMotoreQml(motore);
    QQmlComponent componente(&motore);
    componente.setData(R"(
        import QtQuick
        Item {
            Item { objectName: "vuoto" }
            Item {
                objectName: "icona"
                Text { text: "\ue001" }
                Text { text: "  " }
                Text { text: " Brani " }
            }
            Item {
                objectName: "ricco"
                Text { text: "<b>Ciao</b> mondo"; textFormat: Text.RichText }
            }
            TextInput { objectName: "campo"; text: "cerca" }
            FocusScope { objectName: "scopo" }
        })",
                       QUrl(u"inline.qml"_s));
    std::unique_ptr<QObject> radice(componente.create());
    ASSERT_TRUE(radice) << componente.errorString().toStdString();
    const auto trova = [&](const char *nome) { return radice->findChild<QQuickItem *>(QString::fromLatin1(nome)); };

    EXPECT_EQ(fuoco::testoDi(trova("vuoto")), u"?"_s);
    // The icon glyph and the blank text are passed over, and the label found is trimmed.
    EXPECT_EQ(fuoco::testoDi(trova("icona")), u"Brani"_s);
    EXPECT_EQ(fuoco::testoDi(trova("ricco")), u"Ciao mondo"_s);
    EXPECT_EQ(fuoco::testoDi(trova("campo")), u"cerca"_s);
    EXPECT_EQ(fuoco::testoDi(nullptr), u"?"_s);
    EXPECT_EQ(fuoco::tipoDi(trova("scopo")), u"FocusScope"_s);
    // The QML name is expected, not the C++ class QQuickItem.
    EXPECT_EQ(fuoco::tipoDi(qobject_cast<QQuickItem *>(radice.get())), u"Item"_s);
}
