import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 200
    height: 100

    Text {
        id: etichetta
        text: Formati.durata(187) + " · " + Formati.nBrani(1)
        color: Tema.testo
        font: Tema.bodyMedium
    }

    TestCase {
        name: "Cablaggio"
        when: windowShown

        function test_formatiDaCpp() {
            compare(etichetta.text, "3:07 · 1 brano")
            compare(Formati.durataLunga(3900), "1 h 5 min")
        }

        function test_temaDallAspetto() {
            compare(Tema.accento, Qt.color("#0a84ff"))
            compare(Tema.suAccento, Qt.color("white"))
            compare(etichetta.font.family, "Inter")
            compare(etichetta.font.pixelSize, 15)
        }
    }
}
