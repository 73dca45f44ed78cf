import QtQuick
import Ondalia

// A switch row: the text, an optional grey line under it, and the switch.
// Tapping anywhere on the row flips it; `azione` gets the new value.
Premibile {
    id: riga

    property string testo
    property string sotto
    property bool valore
    property var alCambio: null

    width: parent ? parent.width : 0
    implicitHeight: Math.max(46, testi.implicitHeight + 20)
    forma: Premibile.Rettangolo
    raggio: 14
    azione: () => { if (typeof alCambio === "function") alCambio(!valore) }

    Column {
        id: testi
        anchors { left: parent.left; leftMargin: 14; right: interruttore.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text { width: parent.width; text: riga.testo; color: Tema.testo; font: Tema.bodyMedium; wrapMode: Text.Wrap }
        Text {
            visible: riga.sotto !== ""
            width: parent.width
            text: riga.sotto
            color: Qt.rgba(1, 1, 1, 0.55)
            font: Tema.bodySmall
            wrapMode: Text.Wrap
        }
    }
    Rectangle {
        id: interruttore
        objectName: "interruttore"
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        width: 44
        height: 26
        radius: 13
        color: riga.valore ? "#30D158" : Qt.rgba(1, 1, 1, 0.16)
        Behavior on color { ColorAnimation { duration: 180 } }
        Rectangle {
            x: riga.valore ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: "white"
            Behavior on x { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        }
    }
}
