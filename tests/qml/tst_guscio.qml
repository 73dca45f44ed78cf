import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 1100
    height: 720

    Component {
        id: fabbrica
        Guscio {
            width: radice.width
            height: radice.height
        }
    }
    Component {
        id: paginaAlbum
        Item { property string titolo: "Album X" }
    }

    TestCase {
        name: "Guscio"
        when: windowShown

        property var guscio: null

        function init() {
            Aiuto.libreria(3, ["Estate", "Corsa"])
            radice.width = 1100
            guscio = createTemporaryObject(fabbrica, radice)
            verify(guscio)
            waitForRendering(guscio)
        }

        function titolo() {
            const pagina = guscio.navigatore.currentItem.pagina
            if (pagina && pagina.objectName === "home")
                return "Home"
            return pagina && pagina.titolo !== undefined ? pagina.titolo : ""
        }

        function campoLaterale() {
            return findChild(guscio, "campoLaterale")
        }

        function test_vaiSullaSezioneMostrata() {
            const home = guscio.navigatore.currentItem.pagina
            compare(titolo(), "Home")
            guscio.stato._vai(0)
            verify(guscio.navigatore.currentItem.pagina === home, "nothing above Home: nothing happens")

            guscio.navigatore.apri(paginaAlbum, {}, true)
            compare(titolo(), "Album X")
            guscio.stato._vai(0)
            compare(titolo(), "Home")
            compare(guscio.navigatore.depth, 1)
            verify(guscio.navigatore.currentItem.pagina !== home)
        }

        function test_playlistPoiRicercaPoiHome() {
            guscio.stato._apriPlaylist("p1")
            compare(titolo(), "Corsa")
            compare(guscio.stato.indicePagina, -1)

            const campo = campoLaterale()
            verify(campo)
            mouseClick(campo)
            keyClick(Qt.Key_Q)
            compare(guscio.stato.indicePagina, -2)
            compare(guscio.stato.query, "q")
            verify(guscio.navigatore.currentItem.pagina.conCampo === false)

            keyClick(Qt.Key_Backspace)
            compare(guscio.stato.indicePagina, 0)
            compare(titolo(), "Home")
        }

        function test_ricercaStrettaTieneLaPagina() {
            radice.width = 600
            verify(!guscio.disposizione.largo)
            guscio.stato._ricercaTelefono()
            const pagina = guscio.navigatore.currentItem.pagina
            verify(pagina.conCampo)
            // The page's own field has the focus.
            wait(0)
            keyClick(Qt.Key_B)
            compare(guscio.stato.query, "b")
            keyClick(Qt.Key_Backspace)
            compare(guscio.stato.query, "")
            compare(guscio.stato.indicePagina, -2)
            verify(guscio.navigatore.currentItem.pagina === pagina)
        }

        function test_ricercaRecenteRestaSullaPagina() {
            guscio.stato._cerca("r")
            guscio.stato._scegliRicerca("Brano 2")
            compare(guscio.stato.indicePagina, -2)
            compare(campoLaterale().inserimento.text, "Brano 2")
            const pagina = guscio.navigatore.currentItem.pagina
            tryCompare(pagina.modello.elencoBrani, "count", 1)
            // The track row plays the results from itself.
            tryVerify(() => findChild(pagina, "riga0"))
            const riga = findChild(pagina, "riga0")
            verify(riga.lista === pagina.modello.elencoBrani)
            compare(riga.brano.titolo, "Brano 2")
        }

        function test_860Largo859Stretto() {
            radice.width = 860
            const pagina = guscio.navigatore.currentItem.pagina
            verify(guscio.disposizione.largo)
            compare(pagina.Spazi.sinistra, 264)
            compare(pagina.Spazi.basso, 96)
            verify(findChild(guscio, "barraLaterale").visible)
            verify(!findChild(guscio, "barraSchede").visible)

            radice.width = 859
            verify(!guscio.disposizione.largo)
            compare(pagina.Spazi.sinistra, 0)
            compare(pagina.Spazi.basso, 164)
            verify(!findChild(guscio, "barraLaterale").visible)
            verify(findChild(guscio, "barraSchede").visible)
        }

        function test_schedaSelezionata() {
            radice.width = 600
            guscio.stato._vai(3)
            compare(guscio.stato.scheda, 3)
            guscio.stato._apriPlaylist("p0")
            compare(guscio.stato.scheda, -1)
            guscio.stato._vai(11)
            compare(guscio.stato.scheda, 3)
            compare(titolo(), "")  // the library page
        }

        function test_indietro() {
            guscio.stato._vai(4)
            guscio.navigatore.apri(paginaAlbum, {}, true)
            guscio.stato.indietro()
            compare(titolo(), "Album")
            guscio.stato.indietro()
            compare(titolo(), "Home")
        }

        function test_sezioneSiChiudeEPoiSiRiapre() {
            const sezione = findChild(guscio, "sezione-Libreria")
            const altezza = sezione.height
            verify(altezza > 200)
            const voce = findChild(sezione, "voce-" + guscio.stato.sezioni[3].etichetta)
            verify(voce.visible)
            mouseClick(sezione, 20, 15)
            verify(!sezione.aperta)
            tryVerify(() => sezione.height < 40)
            tryVerify(() => !voce.visible, 1000, "a closed section's rows take no keyboard focus")
            mouseClick(sezione, 20, 15)
            tryCompare(sezione, "height", altezza)
        }

        function test_profiloSenzaNome() {
            const profilo = findChild(guscio, "profilo")
            compare(profilo.nomeMostrato, "Account Orbila")
            guscio.nomeMostrato = "zoe"
            compare(profilo.nomeMostrato, "zoe")
        }

        function test_playlistNellaBarra() {
            const voce = findChild(guscio, "playlist-p0")
            verify(voce)
            compare(voce.etichetta, "Estate")
            guscio.stato._apriPlaylist("p0")
            verify(voce.selezionata)
            Aiuto.libreria(3, [])
            verify(!findChild(guscio, "playlist-p0"))
        }

        function test_nuovaPlaylistChiedeIlNome() {
            findChild(guscio, "voce-Nuova playlist").azione() // below the fold at this height
            let dialogo = null
            tryVerify(() => (dialogo = MenuBrani._ultimo("dialogo")) !== null && dialogo.opened)
            compare(dialogo.titolo, "Nuova playlist")
            keyClick(Qt.Key_Escape)
            tryVerify(() => MenuBrani._ultimo("dialogo") === null)
        }
    }
}
