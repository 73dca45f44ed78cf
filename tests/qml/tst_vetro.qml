import QtQuick
import QtTest
import Ondalia

Rectangle {
    id: radice
    width: 400
    height: 300
    color: "black"

    Glass {
        id: vetro
        x: 20; y: 20; width: 160; height: 100
    }
    CapsulaAzione {
        id: primaria
        x: 20; y: 160
        primario: true
        icona: "play"
        testo: "Riproduci"
        azione: function() {}
    }

    TestCase {
        name: "Glass"
        when: windowShown

        function cleanup() {
            RiduciTrasparenza.attivo = false
        }

        // The lower half is clear of the rim's sheen: there the fill shows alone.
        function colorePieno(elemento) {
            waitForRendering(elemento)
            const immagine = grabImage(elemento)
            return immagine.pixel(elemento.width / 2, elemento.height * 3 / 4)
        }

        function test_riduciTrasparenzaRiempieOpaco() {
            const vetroPrimario = findChild(primaria, "vetro")
            compare(vetro.riempimentoEffettivo, Qt.rgba(1, 1, 1, 0.11))
            compare(vetroPrimario.riempimentoEffettivo, Qt.rgba(Tema.accento.r, Tema.accento.g, Tema.accento.b, 0.88))
            RiduciTrasparenza.attivo = true
            compare(vetro.riempimentoEffettivo, Qt.color("#ff1c1c1e"))
            compare(vetroPrimario.riempimentoEffettivo, Qt.color("#ff1c1c1e"))
            compare(colorePieno(vetro), Qt.color("#1c1c1e"))
            compare(colorePieno(primaria), Qt.color("#1c1c1e"))
        }
    }
}
