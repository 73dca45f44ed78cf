import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 400
    height: 300

    property int attivazioni: 0
    property int secondarie: 0

    Premibile {
        id: prima
        x: 10; y: 10; width: 80; height: 40
        azione: function() { radice.attivazioni++ }
    }
    Premibile {
        id: inerte
        x: 110; y: 10; width: 80; height: 40
        Rectangle { anchors.fill: parent; color: "red" }
    }
    Premibile {
        id: riga
        x: 210; y: 10; width: 80; height: 40
        azione: function() { radice.attivazioni++ }
        azioneSecondaria: function() { radice.secondarie++ }
    }
    property int interne: 0
    Premibile {
        id: esterno
        x: 10; y: 200; width: 120; height: 40
        azione: function() { radice.attivazioni++ }
        Premibile {
            id: interno
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 24; height: 24
            azione: function() { radice.interne++ }
        }
    }
    ListView {
        id: elenco
        x: 300; y: 60; width: 100; height: 200
        model: 30
        delegate: Premibile {
            objectName: "voce" + index
            width: 100; height: 40
            azione: function() {}
        }
    }
    CapsulaAzione {
        id: senzaAzione
        x: 10; y: 100
        icona: "play"
        testo: "Riproduci"
    }

    TestCase {
        name: "Premibile"
        when: windowShown

        function init() {
            radice.attivazioni = 0
            radice.secondarie = 0
            radice.interne = 0
            prima.leggero = 0
            // A pointer press puts the keyboard highlight away.
            mouseClick(radice, 395, 295)
            tryCompare(prima, "scale", 1)
            tryCompare(riga, "scale", 1)
        }

        function test_pressioneRimpicciolisceERilascioTorna() {
            mousePress(prima)
            tryCompare(prima, "scale", 0.96)
            mouseRelease(prima)
            tryCompare(prima, "scale", 1)
            compare(radice.attivazioni, 1)
        }

        function test_controlloDentroUnAltroPrendeIlProprioClic() {
            mouseClick(interno)
            compare(radice.interne, 1)
            compare(radice.attivazioni, 0)
            mouseClick(esterno, 10, 20)
            compare(radice.attivazioni, 1)
            compare(radice.interne, 1)
        }

        function test_fuocoVisibileSoloDaTastiera() {
            prima.forceActiveFocus()
            verify(prima.activeFocus)
            verify(!prima.fuoco, "focus given without the keyboard shows nothing")
            compare(findChild(prima, "aspettoFuoco").active, false)
            keyClick(Qt.Key_F9)
            verify(prima.fuoco)
            tryCompare(prima, "scale", 1.05)
            tryCompare(findChild(prima, "aspettoFuoco"), "opacity", 1)
            verify(findChild(prima, "ombraFuoco").visible)
            // A click takes the look away, though the focus stays.
            mouseClick(riga)
            verify(prima.activeFocus)
            verify(!prima.fuoco)
            tryCompare(prima, "scale", 1)
            tryCompare(findChild(prima, "aspettoFuoco"), "active", false)
        }

        function test_premutoMentreHaIlFuoco() {
            prima.forceActiveFocus()
            keyClick(Qt.Key_F9)
            tryCompare(prima, "scale", 1.05)
            mousePress(prima)
            // The press puts the highlight away too; the pressed scale wins.
            tryCompare(prima, "scale", 0.96)
            mouseRelease(prima)
        }

        function test_leggeroTieneFermoIlFuoco() {
            prima.leggero = 63
            prima.forceActiveFocus()
            keyClick(Qt.Key_F9)
            verify(prima.fuoco)
            const aspetto = findChild(prima, "aspettoFuoco")
            // At once, without the zoom.
            tryCompare(aspetto, "opacity", 1, 50)
            verify(!findChild(aspetto, "ombraFuoco").visible)
            wait(300)
            compare(prima.scale, 1)
        }

        function test_inerteSenzaAzione() {
            const area = findChild(inerte, "area")
            verify(!area.enabled)
            compare(area.cursorShape, Qt.ArrowCursor)
            compare(findChild(prima, "area").cursorShape, Qt.PointingHandCursor)
            mouseClick(inerte)
            compare(inerte.scale, 1)
            // Tab goes from the first control past the inert one.
            prima.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(!inerte.activeFocus)
            verify(riga.activeFocus)
            inerte.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(radice.attivazioni, 0)
            // Its content is drawn; a pill without action is faded.
            verify(inerte.children.length > 0)
            compare(senzaAzione.opacity, 0.45)
            verify(!senzaAzione.activeFocusOnTab)
        }

        function test_fuocoDaTastieraPortaAlCentro() {
            elenco.contentY = 0
            elenco.itemAtIndex(4).forceActiveFocus()
            keyClick(Qt.Key_F9)
            wait(400)
            compare(elenco.contentY, 0, "already visible: the list stays")
            // Row 10 (400..440) is below the view: it comes to the middle.
            mouseClick(radice, 395, 295)
            const voce = elenco.itemAtIndex(10)
            voce.forceActiveFocus()
            compare(elenco.contentY, 0, "focus alone does not scroll")
            keyClick(Qt.Key_F9)
            tryCompare(elenco, "contentY", 400 + 20 - 100)
        }

        function test_tastiAttivazione_data() {
            return [
                { tag: "Invio", tasto: Qt.Key_Return, modificatori: Qt.NoModifier, attese: 1 },
                { tag: "Invio tastierino", tasto: Qt.Key_Enter, modificatori: Qt.KeypadModifier, attese: 1 },
                { tag: "Spazio", tasto: Qt.Key_Space, modificatori: Qt.NoModifier, attese: 1 },
                { tag: "Select", tasto: Qt.Key_Select, modificatori: Qt.NoModifier, attese: 1 },
                { tag: "Ctrl+Invio", tasto: Qt.Key_Return, modificatori: Qt.ControlModifier, attese: 0 },
                { tag: "lettera", tasto: Qt.Key_A, modificatori: Qt.NoModifier, attese: 0 },
            ]
        }

        function test_tastiAttivazione(caso) {
            prima.forceActiveFocus()
            keyClick(caso.tasto, caso.modificatori)
            compare(radice.attivazioni, caso.attese)
        }

        function test_azioneSecondaria_data() {
            return [
                { tag: "Menu", tasto: Qt.Key_Menu, modificatori: Qt.NoModifier, attese: 1 },
                { tag: "Maiusc+F10", tasto: Qt.Key_F10, modificatori: Qt.ShiftModifier, attese: 1 },
                { tag: "F10", tasto: Qt.Key_F10, modificatori: Qt.NoModifier, attese: 0 },
            ]
        }

        function test_azioneSecondaria(caso) {
            riga.forceActiveFocus()
            keyClick(caso.tasto, caso.modificatori)
            compare(radice.secondarie, caso.attese)
            compare(radice.attivazioni, 0)
        }

        function test_pressioneLunga() {
            findChild(riga, "area").pressAndHoldInterval = 50
            findChild(prima, "area").pressAndHoldInterval = 50
            mousePress(riga)
            tryCompare(radice, "secondarie", 1)
            mouseRelease(riga)
            compare(radice.attivazioni, 0, "a long press is not also a click")
            // Without a secondary action a long press is a click.
            mousePress(prima)
            wait(120)
            mouseRelease(prima)
            compare(radice.attivazioni, 1)
        }
    }
}
