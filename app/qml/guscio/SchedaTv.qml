import QtQuick
import Ondalia

// A tab of the television's top bar: icon and label in a capsule, drawn
// light with dark text while it is the current page's tab.
Premibile {
    id: scheda

    property string icona
    property string etichetta
    property bool scelta: false

    implicitWidth: riga.implicitWidth + 22
    implicitHeight: 40
    forma: Premibile.Capsula
    raggio: height / 2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "white"
        opacity: scheda.scelta ? 0.92 : 0
        Behavior on opacity { NumberAnimation { duration: 220 } }
    }
    Row {
        id: riga
        anchors.centerIn: parent
        spacing: 6
        Icona {
            anchors.verticalCenter: parent.verticalCenter
            nome: scheda.icona
            dimensione: 17
            colore: scheda.scelta ? "#1c1c1e" : "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: scheda.etichetta
            color: scheda.scelta ? "#1c1c1e" : "white"
            font.family: Tema.bodyMedium.family
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
}
