import QtQuick
import QtTest
import Ondalia

// Pictures show, or the placeholder shows: never nothing.
Rectangle {
    id: radice
    width: 300
    height: 300
    color: "#FF00FF"

    Component {
        id: fabbrica
        Figura {
            width: 100
            height: 100
        }
    }

    TestCase {
        name: "Figura"
        when: windowShown

        function strato(f) {
            return findChild(f, "strato" + f._davanti)
        }

        function pronta(f) {
            tryVerify(() => strato(f).status === Image.Ready && strato(f).opacity === 1, 5000)
            return grabImage(f)
        }

        function test_segnaposto_per_assenti_e_guasti() {
            const vuota = pronta(createTemporaryObject(fabbrica, radice, { sorgente: "" }))
            const angolo = vuota.pixel(2, 2)
            verify(Qt.colorEqual(angolo, Qt.rgba(0x2C / 255, 0x2C / 255, 0x2E / 255, 1)) || angolo.r > 0.1, "the gradient")
            const mancante = pronta(createTemporaryObject(fabbrica, radice, { sorgente: Banco.copertinaMancante() }))
            verify(vuota.equals(mancante), "a 404 shows the placeholder")
            const rotta = pronta(createTemporaryObject(fabbrica, radice, { sorgente: "/non/esiste.png" }))
            verify(vuota.equals(rotta))
        }

        function test_copertina_e_cambio_senza_vuoti() {
            const f = createTemporaryObject(fabbrica, radice, { sorgente: Banco.copertina(), raggio: 12 })
            const copertina = pronta(f)
            const segnaposto = pronta(createTemporaryObject(fabbrica, radice, { sorgente: "" }))
            verify(!copertina.equals(segnaposto), "the cover itself")
            verify(Qt.colorEqual(copertina.pixel(0, 0), "#FF00FF"), "rounded corners show what is behind")

            // The previous picture stays while the next one loads.
            const prima = f._davanti
            f.sorgente = Banco.copertinaMancante()
            verify(findChild(f, "strato" + prima).opacity === 1)
            tryVerify(() => f._davanti !== prima, 5000)
        }
    }
}
