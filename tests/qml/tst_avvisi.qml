import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 900
    height: 500

    Component {
        id: fabbrica
        StratoAvvisi {
            anchors.fill: parent
            Component.onCompleted: {
                logica.msAvviso = 400
                logica.msBannerPieno = 400
            }
        }
    }

    TestCase {
        name: "Avvisi"
        when: windowShown

        property var strato: null

        function init() {
            Aiuto.inLinea(true)
            strato = createTemporaryObject(fabbrica, radice)
            verify(strato)
        }

        function avviso() { return findChild(strato, "avviso") }

        function test_sostituzioneEScadenza() {
            Aiuto.avviso("Uno")
            compare(avviso().testo, "Uno")
            verify(avviso().parent.visible)
            Aiuto.avvisoLettore("Due")
            compare(avviso().testo, "Due")
            tryCompare(avviso().parent, "visible", false, 3000)
            compare(Stato.avviso, "")
        }

        function test_bannerCompatto() {
            const banner = findChild(strato, "bannerFuoriLinea")
            verify(!banner.visible)
            Aiuto.inLinea(false)
            verify(banner.visible)
            compare(banner.testo, "Senza connessione · suonano i brani sul dispositivo")
            const piena = banner.width
            tryCompare(banner, "testo", "", 3000)
            compare(banner.suggerimento, "Senza connessione")
            verify(banner.width < piena)
            compare(banner.width, banner.height)

            Aiuto.inLinea(true)
            verify(!banner.visible)
            Aiuto.inLinea(false)
            compare(banner.testo, "Senza connessione · suonano i brani sul dispositivo")
        }

        // Only the pills take the pointer: a click elsewhere reaches below.
        function test_nonBloccaSotto() {
            Aiuto.avviso("Tre")
            verify(!strato.childAt(10, radice.height - 10))
        }
    }
}
