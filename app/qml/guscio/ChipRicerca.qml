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
    width: Math.min(14 + simbolo.width + 8 + etichetta.implicitWidth + 14, larghezzaMassima)
    height: 34

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: chip.evidenziato ? Tema.accento : Qt.rgba(1, 1, 1, chip.sopra ? 0.13 : 0.08)
        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
    }
    Icona {
        id: simbolo
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        nome: chip.icona
        dimensione: 15
        colore: chip.evidenziato ? "white" : Qt.rgba(1, 1, 1, 0.6)
    }
    Text {
        id: etichetta
        anchors {
            left: simbolo.right; leftMargin: 8
            right: parent.right; rightMargin: 14
            verticalCenter: parent.verticalCenter
        }
        text: chip.testo
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Tema.testo
        font.family: Tema.bodyMedium.family
        font.pixelSize: Tema.bodyMedium.pixelSize
        font.weight: chip.evidenziato ? Font.DemiBold : Tema.bodyMedium.weight
    }
}
