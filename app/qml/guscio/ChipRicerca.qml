import QtQuick
import Ondalia

// A chip of the search page: an icon and one line of text in a capsule,
// filled with the accent colour when `evidenziato`.
Premibile {
    id: chip
    property string icona
    property string testo
    property bool evidenziato: false
    property real larghezzaMassima: 10000

    forma: Premibile.Capsula
    implicitWidth: Math.min(riga.implicitWidth + 28, larghezzaMassima)
    implicitHeight: 34

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.evidenziato ? Tema.accento : Qt.rgba(1, 1, 1, chip.sopra ? 0.13 : 0.08)
        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
    }
    Row {
        id: riga
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, chip.width - 28)
        spacing: 8
        Icona {
            id: simbolo
            anchors.verticalCenter: parent.verticalCenter
            nome: chip.icona
            dimensione: 15
            colore: chip.evidenziato ? "white" : Qt.rgba(1, 1, 1, 0.6)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, riga.width - simbolo.width - riga.spacing)
            text: chip.testo
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Tema.testo
            font.family: Tema.bodyMedium.family
            font.pixelSize: Tema.bodyMedium.pixelSize
            font.weight: chip.evidenziato ? Font.DemiBold : Tema.bodyMedium.weight
        }
    }
}
