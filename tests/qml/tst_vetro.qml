import QtQuick
import QtTest
import Ondalia

Rectangle {
    id: radice
    width: 400
    height: 300
    color: "black"

    Rectangle {
        id: sfondoGrigio
        x: 200; y: 0; width: 200; height: 300
        color: "#808080"
        Glass {
            id: sollevato
            x: 20; y: 20; width: 160; height: 100
            sollevato: true
        }
    }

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
            const immagine = grabImage(elemento)
            return immagine.pixel(elemento.width / 2, elemento.height * 3 / 4)
        }

        function cleanupTestCase() {
            sollevato.leggero = 0
        }

        function pixel(x, y) {
            return grabImage(radice).pixel(x, y)
        }

        function test_leggeroSpegneLuceEOmbre() {
            // The left edge near the top: the rim; just below the bottom: the shadow.
            const bordo = [200 + 20, 20 + 30]
            const ombra = [200 + 20 + 80, 20 + 100 + 6]
            const grigio = Qt.color("#808080")
            const conLuce = pixel(bordo[0], bordo[1])
            const conOmbra = pixel(ombra[0], ombra[1])
            verify(conOmbra.r < grigio.r - 0.03, "a raised glass casts a shadow")
            sollevato.leggero = 8
            const senzaLuce = pixel(bordo[0], bordo[1])
            verify(senzaLuce.r < conLuce.r - 0.05, "the rim is gone")
            compare(pixel(ombra[0], ombra[1]), grigio)
            sollevato.leggero = 1 | 32
            compare(pixel(bordo[0], bordo[1]), conLuce)
            compare(pixel(ombra[0], ombra[1]), conOmbra)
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
