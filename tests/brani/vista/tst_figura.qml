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

    Component {
        id: fabbricaMosaico
        FiguraMosaico {
            width: 100
            height: 100
            cache: CacheFigure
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

        // Asked for none, a missing picture lets what is below show through:
        // the account picture keeps its initial.
        function test_senza_segnaposto_si_vede_sotto() {
            for (const sorgente of [Banco.copertinaMancante(), "/non/esiste.png"]) {
                const f = createTemporaryObject(fabbrica, radice, { sorgente: sorgente, segnaposto: false })
                const img = pronta(f)
                const c = img.pixel(50, 50)
                verify(Qt.colorEqual(c, "#FF00FF"), sorgente + ": " + c)
            }
            const vera = pronta(createTemporaryObject(fabbrica, radice, { sorgente: Banco.copertina(), segnaposto: false }))
            verify(!Qt.colorEqual(vera.pixel(50, 50), "#FF00FF"), "a picture that is there still shows")
        }

        // A picture the pixmap cache already holds is ready as soon as it is
        // asked for: it must show, not be cleared by its own second arrival.
        function test_una_figura_gia_pronta_si_vede() {
            for (const s of ["", Banco.copertina()]) {
                const prima = pronta(createTemporaryObject(fabbrica, radice, { sorgente: s }))
                const f = createTemporaryObject(fabbrica, radice, { sorgente: s, width: 60, height: 60 })
                pronta(f)
                f.width = 100 // now the size the first one holds
                f.height = 100
                tryVerify(() => strato(f).source.toString() === f._indirizzo && strato(f).opacity === 1, 2000,
                          "shown: '" + strato(f).source + "' " + strato(f).opacity)
                verify(grabImage(f).equals(prima))
            }
        }

        function test_cambio_durante_la_dissolvenza() {
            const f = createTemporaryObject(fabbrica, radice, { sorgente: Banco.copertina(), raggio: 7 })
            tryVerify(() => { const o = strato(f).opacity; return o > 0 && o < 1 }, 5000, "fading in")
            f.raggio = 21
            tryVerify(() => strato(f).source.toString() === f._indirizzo && strato(f).opacity === 1, 5000,
                      "the newer picture shows")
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

        // A recycled row: another picture must not show the last one while
        // it loads; the same picture at a new size may.
        function test_senza_trattenere_solo_la_stessa_figura_resta() {
            const f = createTemporaryObject(fabbrica, radice, { sorgente: Banco.copertina(), trattieni: false })
            pronta(f)
            let prima = f._davanti
            f.width = 90
            verify(findChild(f, "strato" + prima).opacity === 1, "a new size keeps the picture meanwhile")
            tryVerify(() => f._davanti !== prima, 5000)
            prima = f._davanti
            f.sorgente = Banco.copertinaMancante()
            verify(findChild(f, "strato" + prima).opacity === 0, "another picture clears the old one at once")
            verify(findChild(f, "strato" + prima).source.toString() === "")
            pronta(f)

            const m = createTemporaryObject(fabbricaMosaico, radice, { figure: [Banco.copertina()] })
            tryVerify(() => m.pronta, 5000)
            m.figure = [Banco.copertinaMancante().slice(0, -1) + "1"] // not asked for yet: it takes a while
            verify(!m.pronta, "a mosaic of other pictures drops the last one at once")
        }
    }
}
