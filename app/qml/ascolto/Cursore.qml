import QtQuick
import Ondalia

// The seek and volume slider: a tap or a horizontal drag calls `alCambio`
// with the pointer's place at every movement.
Item {
    id: cursore

    property real valore: 0
    property var alCambio: null
    property real spessore: 6

    readonly property bool attivo: area.containsMouse || area.pressed

    implicitWidth: 200
    implicitHeight: 24

    function _muovi(x) {
        if (typeof alCambio === "function")
            alCambio(RegoleAscolto.valoreCursore(x, width))
    }

    Rectangle {
        id: traccia
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: cursore.attivo ? 11.4 : cursore.spessore
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.22)
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        Rectangle {
            objectName: "riempito"
            height: parent.height
            width: parent.width * Math.max(0, Math.min(1, cursore.valore))
            radius: parent.radius
            color: Qt.rgba(1, 1, 1, cursore.attivo ? 0.95 : 0.8)
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        cursorShape: Qt.PointingHandCursor
        onPressed: (evento) => cursore._muovi(evento.x)
        onPositionChanged: (evento) => { if (pressed) cursore._muovi(evento.x) }
    }
}
