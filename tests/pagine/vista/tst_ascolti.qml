import QtQuick
import QtTest
import Ondalia

// The listening history page against the server: the days with "Mostra
// altro", emptying after the confirmation, and offline only its message.
Item {
    id: radice
    width: 1200
    height: 900

    Spazi.fonte: disposizione
    DisposizioneGuscio {
        id: disposizione
        larghezza: radice.width
    }

    Component { id: ascolti; PaginaAscolti {} }

    TestCase {
        name: "Ascolti"
        when: windowShown

        function apri() {
            const p = createTemporaryObject(ascolti, radice, { width: radice.width, height: radice.height,
                                                               libreria: Stato.libreria })
            verify(p)
            return p
        }
        function visibile(p, nome) {
            const e = findChild(p, nome)
            return e !== null && e.visible
        }

        function test_giorniMostraAltroESvuota() {
            Banco.semina(3, 8)
            const p = apri()
            tryVerify(() => p.modello.pronto, 5000)
            verify(visibile(p, "svuota"))
            verify(visibile(p, "totali"))
            verify(visibile(p, "giorno-Oggi"))
            verify(visibile(p, "giorno-Ieri"))
            compare(p.modello.gruppi.length, 7)
            verify(visibile(p, "mostraAltro"), "an 8th day waits")
            mouseClick(findChild(p, "mostraAltro"))
            compare(p.modello.gruppi.length, 9)
            verify(!visibile(p, "mostraAltro"))

            mouseClick(findChild(p, "svuota"))
            const d = MenuBrani._ultimo("dialogo")
            tryCompare(d, "opened", true)
            compare(d.titolo, "Svuota la cronologia")
            compare(d.etichetta, "Svuota")
            d.rispondi(true)
            d.close()
            tryVerify(() => visibile(p, "cronologiaVuota"), 5000)
            verify(!visibile(p, "svuota"))
            verify(!visibile(p, "mostraAltro"))
        }

        function test_fuoriLineaSoloIlMessaggio() {
            Banco.semina(1, 0)
            Banco.inLinea(false)
            const p = apri()
            Banco.inLinea(true)
            compare(findChild(p, "messaggio").text,
                    "Le statistiche e la cronologia arrivano dal server: servono la connessione.")
            verify(visibile(p, "messaggio"))
            verify(!visibile(p, "contenuto"))
            verify(!visibile(p, "attesa"))
            verify(!visibile(p, "svuota"))
        }
    }
}
