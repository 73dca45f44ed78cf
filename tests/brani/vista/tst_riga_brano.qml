import QtQuick
import QtTest
import Ondalia

// A track row plays its list, opens its menu and shows the player's and the
// archive's state.
Item {
    id: radice
    width: 700
    height: 400

    Component {
        id: fabbrica
        RigaBrano {
            width: 600
            height: 56
        }
    }

    TestCase {
        name: "RigaBrano"
        when: windowShown

        readonly property var elenco: Banco.elenco

        function init() {
            Banco.svuotaLettore()
            Banco.inLinea(true)
        }

        function riga(i, proprieta) {
            const p = proprieta || {}
            p.brano = elenco.brano(i)
            p.lista = elenco
            return createTemporaryObject(fabbrica, radice, p)
        }

        function test_clic_riproduce_la_lista_dal_brano() {
            const r = riga(2)
            mouseClick(r)
            tryCompare(Lettore, "indice", 2)
            compare(Banco.idCoda().length, elenco.count)
            tryVerify(() => r.corrente)
            compare(findChild(r, "titolo").color, Tema.accento)
        }

        function test_la_seconda_copia_di_un_brano_suona_dal_suo_posto() {
            const doppio = Banco.elencoDoppio()
            const r = createTemporaryObject(fabbrica, radice, { brano: doppio.brano(3), lista: doppio, indice: 3 })
            mouseClick(r)
            tryCompare(Lettore, "indice", 3)
            compare(Banco.idCoda().length, 4)
        }

        function test_menu_dal_tasto_destro_e_dalla_tastiera() {
            const r = riga(0)
            mouseClick(r, 100, 20, Qt.RightButton)
            let m = null
            tryVerify(() => (m = MenuBrani._ultimo("menu")) !== null && m.opened)
            compare(m.punto, r.mapToItem(null, 100, 20))
            m.close()
            tryVerify(() => MenuBrani._ultimo("menu") === null)

            r.forceActiveFocus()
            keyClick(Qt.Key_F10, Qt.ShiftModifier)
            tryVerify(() => (m = MenuBrani._ultimo("menu")) !== null && m.opened)
            compare(m.punto, r.mapToItem(null, r.width / 2, r.height / 2))
            m.close()
        }

        function test_non_riproducibile_offline() {
            let server = -1
            for (let i = 0; i < elenco.count; ++i)
                if (!elenco.brano(i).locale) { server = i; break }
            const r = riga(server)
            compare(r.opacity, 1)
            Banco.inLinea(false)
            tryCompare(r, "opacity", 0.38)
            mouseClick(r)
            wait(100)
            compare(Banco.idCoda().length, 0, "a row that cannot play does nothing")
        }

        function test_artista_e_titolo_lungo() {
            const finto = Banco.elencoFinto(true)
            const r = createTemporaryObject(fabbrica, radice, { brano: finto.brano(1), lista: finto, conCopertina: true })
            const titolo = findChild(r, "titolo")
            verify(titolo.truncated, "a 300-character title is cut with an ellipsis")
            verify(titolo.x + titolo.width <= r.width)
            verify(findChild(r, "artista").visible, "rows with covers show the artist")
        }
    }
}
