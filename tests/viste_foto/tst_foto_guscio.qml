import QtQuick
import QtTest
import Ondalia

// Pictures of the shell to look at, not a test: run under Xvfb with
// ONDALIA_FOTO=<folder> test_viste -input tests/viste_foto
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
        name: "FotoGuscio"
        when: windowShown

        property var guscio: null
        readonly property string cartella: Aiuto.cartellaFoto()

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
        }

        function apri(larghezza, altezza, nome) {
            Aiuto.inLinea(true)
            radice.width = larghezza
            radice.height = altezza
            guscio = createTemporaryObject(fabbrica, radice, { nomeMostrato: nome === undefined ? "Giulia Rossi" : nome })
            // Grabs are slow here: notices stay until the picture is taken.
            guscio.avvisi.logica.msAvviso = 60000
            guscio.avvisi.logica.msBannerPieno = 60000
            wait(50)
        }

        function foto(nome) {
            wait(700) // entry animations
            waitForRendering(guscio)
            grabImage(guscio).save(cartella + "/" + nome + ".png")
        }

        function test_1_sezioni() {
            Aiuto.libreria(40, ["Estate 2024", "Corsa del mattino", "Da ascoltare"])
            const misure = [[1280, 800, "largo"], [420, 860, "stretto"]]
            for (const [l, a, tipo] of misure) {
                apri(l, a)
                const indici = tipo === "largo" ? [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10] : [0, 1, 2, 11]
                for (const i of indici) {
                    guscio.stato._vai(i)
                    foto(tipo + "-sezione-" + i)
                }
                guscio.stato._apriPlaylist("p1")
                foto(tipo + "-playlist")
                if (tipo === "largo")
                    guscio.stato._cerca("brano 1")
                else {
                    guscio.stato._ricercaTelefono()
                    guscio.stato._scegliRicerca("brano 1")
                }
                foto(tipo + "-ricerca")
                guscio.stato._vai(0)
                guscio.apriImpostazioni()
                foto(tipo + "-impostazioni")
            }
        }

        function test_2_avvisi() {
            Aiuto.libreria(10, ["Estate 2024"])
            for (const [l, a, tipo] of [[1280, 800, "largo"], [420, 860, "stretto"]]) {
                apri(l, a)
                Aiuto.avviso("Registro copiato negli appunti.")
                foto(tipo + "-avviso")
                Aiuto.inLinea(false)
                foto(tipo + "-fuori-linea")
                guscio.avvisi.logica.msBannerPieno = 1
                Aiuto.inLinea(true)
                Aiuto.inLinea(false)
                foto(tipo + "-fuori-linea-compatto")
                Aiuto.avviso("Non sono riuscito a creare la playlist: il server ha rifiutato la richiesta perché il nome è troppo lungo.")
                foto(tipo + "-avviso-lungo")
            }
        }

        function test_3_casiLimite() {
            const lungo = "Nome".repeat(50)
            Aiuto.libreria(5, ["Playlist".repeat(25), "Breve"])
            apri(360, 600, lungo)
            foto("minima")
            guscio.stato._vai(11)
            foto("minima-libreria")
            apri(3840, 2160, lungo)
            foto("4k")
            apri(860, 700, lungo)
            foto("860-nomi-lunghi")
            Aiuto.libreria(0, [])
            apri(1280, 800, "")
            foto("libreria-vuota")
            guscio.stato._cerca("xyz")
            foto("libreria-vuota-ricerca")
        }
    }
}
