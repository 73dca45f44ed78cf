import QtQuick
import QtTest
import Ondalia

// Pictures of the track rows, menus and dialogs to look at, not a test. Under
// Xvfb: ONDALIA_FOTO=<folder> xvfb-run -a -s "-screen 0 1400x1000x24"
//   build/tests/test_vista_brani -platform xcb -input tests/brani/foto
Rectangle {
    id: radice
    width: 900
    height: 640
    color: Tema.sfondo

    Component {
        id: fabbricaLista
        ListView {
            id: lista
            property var elenco
            property bool conCopertina
            anchors.fill: parent
            anchors.margins: 16
            model: elenco
            spacing: 2
            delegate: RigaBrano {
                required property var model
                brano: model.brano
                width: ListView.view.width
                lista: ListView.view.elenco
                conCopertina: ListView.view.conCopertina
            }
        }
    }

    TestCase {
        name: "FotoBrani"
        when: windowShown

        readonly property string cartella: Banco.cartellaFoto()
        property var vista: null

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
            Banco.svuotaLettore()
            Banco.inLinea(true)
        }

        function foto(nome) {
            wait(600) // pictures arrive, entries fade in
            const contenuto = radice.Window.window.contentItem
            waitForRendering(contenuto)
            grabImage(contenuto).save(cartella + "/" + nome + ".png")
        }

        function misura(l, a) {
            radice.width = l
            radice.height = a
            radice.Window.window.width = l
            radice.Window.window.height = a
        }

        function test_1_righe() {
            const finto = Banco.elencoFinto(true)
            AzioniBrano.riproduci(finto, finto.brano(4))
            verify(Banco.attendiSuono())
            for (const [l, a, tipo] of [[900, 480, "largo"], [380, 560, "stretto"]]) {
                misura(l, a)
                vista = createTemporaryObject(fabbricaLista, radice, { elenco: finto, conCopertina: true })
                foto("righe-copertine-" + tipo)
                vista.destroy()
                vista = createTemporaryObject(fabbricaLista, radice, { elenco: Banco.elenco, conCopertina: false })
                foto("righe-numeri-" + tipo)
                vista.destroy()
            }
        }

        function test_2_menu() {
            misura(900, 640)
            vista = createTemporaryObject(fabbricaLista, radice, { elenco: Banco.elenco, conCopertina: true })
            wait(100)
            const riga = vista.itemAtIndex(1)
            let m = MenuBrani.menuRiga(riga, riga.brano, Banco.elenco, "", Qt.point(300, 30))
            foto("menu-riga")
            m.close()
            Banco.creaPlaylistDirettamente("Corsa del mattino")
            m = MenuBrani.menuPlaylist(riga, riga.brano, Qt.point(300, 30))
            foto("menu-playlist")
            m.close()
            AzioniBrano.riproduci(Banco.elenco, Banco.elenco.brano(0))
            verify(Banco.attendiSuono())
            m = MenuBrani.menuInAscolto(radice, Lettore.brano, Qt.point(560, 120))
            foto("menu-in-ascolto")
            m.close()
            AzioniBrano.sceltaTimer("15")
            m = MenuBrani.menuTimer(radice, Qt.point(560, 120))
            foto("menu-timer")
            m.close()
            misura(380, 640)
            m = MenuBrani.menuRiga(riga, riga.brano, Banco.elenco, "p", Qt.point(300, 30))
            foto("menu-riga-stretto")
            m.close()
        }

        function test_3_dialoghi() {
            for (const [l, a, tipo] of [[900, 640, "largo"], [380, 640, "stretto"]]) {
                misura(l, a)
                let d = MenuBrani.informazioni(radice, Banco.elenco.brano(0))
                foto("informazioni-" + tipo)
                d.close()
                d = MenuBrani.chiediNome(radice, {}, () => {})
                foto("nome-" + tipo)
                d.close()
                d = MenuBrani.conferma(radice, "Togliere tutti i download?", "I brani restano ascoltabili in streaming.", "Togli", {}, () => {})
                foto("conferma-" + tipo)
                d.close()
            }
        }
    }
}
