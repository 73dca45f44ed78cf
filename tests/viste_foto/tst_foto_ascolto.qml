import QtQuick
import QtTest
import Ondalia

// Pictures of the mini player and the now-playing view to look at, not a
// test: run under Xvfb with
// ONDALIA_FOTO=<folder> test_viste -input tests/viste_foto/tst_foto_ascolto.qml
// Frame timing goes to <folder>/fotogrammi-*.tsv.
Item {
    id: radice
    width: 1280
    height: 800

    Component {
        id: fabbrica
        Guscio {
            width: radice.width
            height: radice.height
        }
    }

    TestCase {
        name: "FotoAscolto"
        when: windowShown

        property var guscio: null
        readonly property string cartella: Aiuto.cartellaFoto()

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
        }

        function apri(larghezza, altezza) {
            radice.width = larghezza
            radice.height = altezza
            guscio = createTemporaryObject(fabbrica, radice, { nomeMostrato: "Giulia Rossi" })
            wait(50)
        }

        function foto(nome) {
            wait(900)
            waitForRendering(guscio)
            grabImage(guscio).save(cartella + "/" + nome + ".png")
        }

        function inAscolto() {
            return findChild(guscio, "inAscolto")
        }

        function righe(n) {
            const r = []
            for (let i = 0; i < n; ++i)
                r.push(i % 7 === 3 ? "" : "Riga " + (i + 1) + " del testo che scorre")
            return r
        }

        function test_1_modi() {
            Aiuto.inLinea(true)
            Aiuto.libreria(12, [])
            AiutoAscolto.testo("1", righe(40), 2)
            AiutoAscolto.riproduci(12)
            AiutoAscolto.segna(3, true)
            for (const [l, a, tipo] of [[1280, 800, "largo"], [420, 860, "stretto"]]) {
                apri(l, a)
                foto(tipo + "-mini")
                guscio.apriInAscolto()
                foto(tipo + "-copertina")
                inAscolto().vista = "testo"
                foto(tipo + "-testo")
                inAscolto().vista = "coda"
                foto(tipo + "-coda")
                inAscolto().vista = "copertina"
                Lettore.playPausa()
                foto(tipo + "-in-pausa")
                Lettore.playPausa()
                inAscolto().spostamento = 160 // held by the finger half-way
                foto(tipo + "-trascinato")
                inAscolto().spostamento = 0
            }
            AiutoAscolto.specchio(["2", "3", "4", "5"], 0)
            for (const [l, a, tipo] of [[1280, 800, "largo"], [420, 860, "stretto"]]) {
                apri(l, a)
                foto(tipo + "-specchio-mini")
                guscio.apriInAscolto()
                inAscolto().vista = "coda"
                foto(tipo + "-specchio")
            }
            AiutoAscolto.smettiSpecchio()
        }

        // For comparison in the same conditions: Home with the mini player,
        // then now playing on the cover, for 4 seconds each.
        function test_0_riferimento() {
            Aiuto.libreria(12, [])
            AiutoAscolto.riproduci(12)
            apri(1280, 800)
            wait(500)
            AiutoAscolto.misura(guscio, cartella + "/fotogrammi-home.tsv")
            wait(4000)
            guscio.apriInAscolto()
            wait(600)
            AiutoAscolto.misura(guscio, cartella + "/fotogrammi-copertina.tsv")
            wait(4000)
        }

        // A tooltip over the bottom bar, and the dimmed heart of a file of
        // this machine.
        function test_3_suggerimentoECuoreLocale() {
            Aiuto.libreria(3, [], 1)
            AiutoAscolto.riproduci(3, 2)
            for (const [l, a, tipo] of [[1280, 800, "largo"], [420, 860, "stretto"]]) {
                apri(l, a)
                guscio.apriInAscolto()
                tryVerify(() => inAscolto().coprente)
                const bottone = findChild(inAscolto(), "bottoneTimer")
                mouseMove(bottone, bottone.width / 2, bottone.height / 2)
                tryVerify(() => findChild(bottone, "suggerimento").opened, 3000)
                foto(tipo + "-suggerimento-cuore-locale")
                mouseMove(guscio, 1, 1)
            }
        }

        function test_2_casiLimite() {
            AiutoAscolto.libreriaEstrema(10000)
            AiutoAscolto.testo("1", ["Una sola riga"])
            AiutoAscolto.testo("2", righe(5000), 1)
            AiutoAscolto.riproduci(10000)
            for (const [l, a, tipo] of [[1280, 800, "largo"], [420, 860, "stretto"]]) {
                apri(l, a)
                foto(tipo + "-titolo-lungo-mini")
                guscio.apriInAscolto()
                foto(tipo + "-titolo-lungo")
                inAscolto().vista = "testo"
                foto(tipo + "-una-riga")
            }
            // The 10,000-entry queue scrolled, with frame timing.
            apri(1280, 800)
            guscio.apriInAscolto()
            wait(600)
            AiutoAscolto.misura(guscio, cartella + "/fotogrammi-coda.tsv")
            const lista = findChild(guscio, "listaCoda")
            for (let i = 0; i < 120; ++i) {
                lista.contentY += 240
                wait(16)
            }
            foto("largo-coda-10000")
            // 5000 lines of lyrics following the position.
            Lettore.avanti()
            inAscolto().vista = "testo"
            wait(1500)
            AiutoAscolto.misura(guscio, cartella + "/fotogrammi-testo.tsv")
            for (let s = 0; s < 60; ++s) {
                Lettore.vaiASecondi(2000 + s * 1.0)
                wait(100)
            }
            foto("largo-5000-righe")
        }
    }
}
