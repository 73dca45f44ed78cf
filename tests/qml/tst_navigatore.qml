import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Ondalia

Item {
    id: radice
    width: 400
    height: 400

    Component {
        id: paginaLista
        Item {
            property string titolo
            ListView {
                objectName: "lista"
                anchors.fill: parent
                model: 50
                delegate: Rectangle { width: 400; height: 40; color: index % 2 ? "#222" : "#333" }
            }
        }
    }
    Component {
        id: paginaSemplice
        Item {
            property string titolo
            PulsanteIndietro { objectName: "indietro"; spazi: ({ sinistra: 20, alto: 30 }); margine: 16 }
        }
    }

    Navigatore {
        id: navigatore
        anchors.fill: parent
    }

    TestCase {
        name: "Navigatore"
        when: windowShown

        function init() {
            navigatore.sostituisciTutto(paginaSemplice, { titolo: "Home" })
            tryCompare(navigatore, "busy", false)
        }

        function test_rottaIstantaneaConEntrata() {
            navigatore.apriIstantanea(paginaLista, { titolo: "Brani" })
            compare(navigatore.depth, 2)
            verify(!navigatore.busy, "no slide: the page is there at once")
            const rotta = navigatore.currentItem
            compare(rotta.pagina.titolo, "Brani")
            verify(rotta.entrata.avanzamento < 1)
            tryCompare(rotta.entrata, "avanzamento", 1)
        }

        function test_rottaPaginaScorreSenzaEntrata() {
            navigatore.apri(paginaLista, { titolo: "Album" }, false)
            verify(navigatore.busy)
            compare(navigatore.currentItem.entrata.avanzamento, 1)
            tryCompare(navigatore, "busy", false)
            navigatore.chiudi()
            verify(navigatore.busy, "it slides away too")
            tryCompare(navigatore, "depth", 1)
        }

        function test_sostituisciTutto() {
            navigatore.apriIstantanea(paginaLista, {})
            navigatore.apriIstantanea(paginaLista, {})
            navigatore.sostituisciTutto(paginaLista, { titolo: "Radio" })
            compare(navigatore.depth, 1)
            compare(navigatore.currentItem.pagina.titolo, "Radio")
            verify(!navigatore.puoChiudere)
        }

        function test_indietroSullaPrimaPaginaNonFaNulla() {
            const indietro = findChild(navigatore.currentItem, "indietro")
            compare(indietro.x, 20 + 16 - 8)
            compare(indietro.y, 30 + 12)
            mouseClick(indietro)
            compare(navigatore.depth, 1)

            navigatore.apriIstantanea(paginaSemplice, {})
            mouseClick(findChild(navigatore.currentItem, "indietro"))
            compare(navigatore.depth, 1)
        }

        function test_paginaMorbidaTieneLoScorrimento() {
            navigatore.apriIstantanea(paginaLista, {})
            const rotta = navigatore.currentItem
            const lista = findChild(rotta.pagina, "lista")
            compare(rotta.morbida.lista, lista, "the page's vertical list is the one steered")
            tryCompare(rotta.entrata, "avanzamento", 1)
            mouseWheel(lista, 200, 200, 0, -120)
            mouseWheel(lista, 200, 200, 0, -120)
            tryCompare(lista, "contentY", 200)
            navigatore.apriIstantanea(paginaSemplice, {})
            navigatore.chiudi()
            compare(navigatore.currentItem, rotta)
            compare(lista.contentY, 200)
        }
    }
}
