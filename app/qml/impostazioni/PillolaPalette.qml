import QtQuick
import Ondalia

// A palette to choose: its background, a dot of its accent and its name,
// edged in the accent when it is the one in use.
Premibile {
    id: pillola

    property color fondo
    property color accento
    property string nome
    property bool scelta

    implicitWidth: riga.implicitWidth + 24
    implicitHeight: 34
    forma: Premibile.Capsula

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pillola.fondo
        border.color: pillola.scelta ? Tema.accento : Qt.rgba(1, 1, 1, 0.12)
        border.width: pillola.scelta ? 2 : 1
    }
    Row {
        id: riga
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: pillola.accento
        }
        Text { text: pillola.nome; color: Tema.testo; font: Tema.bodySmall }
    }
}
