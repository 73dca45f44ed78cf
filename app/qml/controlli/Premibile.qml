import QtQuick
import Ondalia

// The pressable surface every tappable thing is built on: pointer, touch and
// keyboard. Without `azione` it is inert: no focus, no clicks, arrow pointer.
Item {
    id: premibile

    enum Forma { Rettangolo, Cerchio, Capsula }

    default property alias contenuto: contenitore.data
    property var azione: null
    property var azioneSecondaria: null
    property real scalaPremuto: 0.96
    property bool sollevaAlPassaggio: false
    property int forma: Premibile.Rettangolo
    property real raggio: 14
    property bool autofocus: false
    property int leggero: Piattaforma.leggero

    readonly property bool attivo: typeof azione === "function"
    readonly property bool premuto: area.pressed
    readonly property bool sopra: area.containsMouse
    // The keyboard-style focus look is shown on this control.
    readonly property bool fuoco: activeFocus && ModoFuoco.evidenziato

    function _attiva() {
        if (attivo)
            azione()
    }

    function _secondaria() {
        if (typeof azioneSecondaria === "function")
            azioneSecondaria()
    }

    implicitWidth: contenitore.children.length > 0 ? contenitore.children[0].implicitWidth : 0
    implicitHeight: contenitore.children.length > 0 ? contenitore.children[0].implicitHeight : 0
    activeFocusOnTab: attivo
    scale: scala.scala

    Component.onCompleted: {
        if (!autofocus || !attivo)
            return
        forceActiveFocus()
        // A page navigator focuses the page it pushes after making it.
        if (Piattaforma.tv)
            Qt.callLater(() => { if (premibile.attivo && premibile.visible) premibile.forceActiveFocus(Qt.TabFocusReason) })
    }
    onAttivoChanged: if (!attivo && activeFocus) focus = false
    onFuocoChanged: if (fuoco && !Piattaforma.tv) Scorrimento.portaAlCentro(premibile)

    Keys.onPressed: (evento) => {
        switch (evento.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
        case Qt.Key_Select:
            if (!attivo || (evento.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
                return
            evento.accepted = true
            if (!evento.isAutoRepeat)
                _attiva()
            return
        case Qt.Key_Menu:
        case Qt.Key_F10:
            if (typeof azioneSecondaria !== "function")
                return
            if (evento.key === Qt.Key_F10 && evento.modifiers !== Qt.ShiftModifier)
                return
            evento.accepted = true
            if (!evento.isAutoRepeat)
                _secondaria()
            return
        }
    }

    ScalaPremibile {
        id: scala
        premuto: area.pressed
        fuoco: premibile.fuoco
        sopra: area.containsMouse
        sollevaAlPassaggio: premibile.sollevaAlPassaggio
        scalaPremuto: premibile.scalaPremuto
        leggero: premibile.leggero
    }

    // The focus look: made only while it shows or fades.
    Loader {
        id: dietro
        objectName: "aspettoFuoco"
        anchors.fill: parent
        active: premibile.fuoco || opacity > 0
        opacity: premibile.fuoco ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: RegoleControlli.durataFuoco(premibile.leggero); easing.type: Easing.OutQuad }
        }
        sourceComponent: Item {
            OmbraMorbida {
                objectName: "ombraFuoco"
                visible: RegoleControlli.ombraFuoco(premibile.leggero)
                anchors { fill: parent; margins: -margine }
                forma: premibile.forma
                raggio: premibile.raggio
                colore: "#99000000"
                scostamento: Qt.point(0, 8)
                sfocatura: 22
            }
            Sagoma {
                anchors.fill: parent
                forma: premibile.forma
                raggio: premibile.raggio
                riempimento: Qt.rgba(1, 1, 1, 0.13)
            }
        }
    }

    Item {
        id: contenitore
        anchors.fill: parent
    }

    Loader {
        anchors.fill: parent
        active: dietro.active
        opacity: dietro.opacity
        sourceComponent: Item {
            Sagoma {
                anchors { fill: parent; margins: -4 }
                rientro: 4
                forma: premibile.forma
                raggio: premibile.raggio
                anello: "#f2ffffff"
                spessoreAnello: 2.5
            }
        }
    }

    // Under the content, so a control placed inside (a remove cross on a
    // row) takes its own clicks.
    MouseArea {
        id: area
        objectName: "area"
        z: -1
        anchors.fill: parent
        enabled: premibile.attivo
        hoverEnabled: true
        cursorShape: premibile.attivo ? Qt.PointingHandCursor : Qt.ArrowCursor
        pressAndHoldInterval: 500
        onClicked: premibile._attiva()
        onPressAndHold: (mouse) => {
            // Without a secondary action a long press is an ordinary click.
            mouse.accepted = typeof premibile.azioneSecondaria === "function"
            if (mouse.accepted)
                premibile._secondaria()
        }
    }
}
