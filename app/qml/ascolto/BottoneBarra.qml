import QtQuick
import Ondalia

// An icon button of the bottom bar, light with a dark icon while its
// condition holds.
Premibile {
    id: bottone

    property string icona
    property string suggerimento
    property bool evidenziato: false

    width: 44
    height: 44
    forma: Premibile.Cerchio
    raggio: 22
    scalaPremuto: 0.9
    Accessible.name: suggerimento

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: bottone.evidenziato ? Qt.rgba(1, 1, 1, 0.9) : "transparent"
        Behavior on color { ColorAnimation { duration: 180 } }
        Icona {
            anchors.centerIn: parent
            nome: bottone.icona
            dimensione: 20
            colore: bottone.evidenziato ? "#1C1C1E" : Qt.rgba(1, 1, 1, 0.85)
        }
    }
    Suggerimento {
        visible: bottone.sopra && bottone.suggerimento !== ""
        text: bottone.suggerimento
    }
}
