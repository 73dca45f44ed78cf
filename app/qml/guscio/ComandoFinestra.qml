import QtQuick
import Ondalia

// A window button: no keyboard focus, the ordinary pointer; red under the
// mouse for closing.
Item {
    id: comando
    property string icona
    property var azione: null
    property bool pericolo: false
    width: 46
    height: 38
    Accessible.role: Accessible.Button

    Rectangle {
        anchors.fill: parent
        color: sopra.hovered ? (comando.pericolo ? "#E81123" : Qt.rgba(1, 1, 1, 0.08)) : "transparent"
    }
    Icona {
        anchors.centerIn: parent
        nome: comando.icona
        dimensione: 15
        colore: sopra.hovered ? "white" : Qt.rgba(1, 1, 1, 0.7)
    }
    HoverHandler { id: sopra }
    TapHandler {
        onTapped: if (comando.azione) comando.azione()
    }
}
