import QtQuick
import Ondalia

// Stand-in until the shared controls land on main.
Premibile {
    id: c
    property string icona
    property string testo
    property bool primario: false
    width: t.implicitWidth + 32
    height: 40
    forma: Premibile.Capsula
    Rectangle { anchors.fill: parent; radius: height / 2; color: c.primario ? Tema.accento : Qt.rgba(1, 1, 1, 0.12) }
    Text { id: t; anchors.centerIn: parent; text: c.testo; color: "white"; font: Tema.bodyMedium }
}
