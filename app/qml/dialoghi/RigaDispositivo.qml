pragma ComponentBehavior: Bound
import QtQuick
import Ondalia

// One device of the panel: its icon, its name and status line, the playing
// bars for the output device. `riga` comes from RegoleDispositivi.righe.
Premibile {
    id: voce

    required property var riga

    objectName: "dispositivo_" + riga.id
    forma: Premibile.Rettangolo
    raggio: 12
    autofocus: riga.uscita
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: voce.riga.uscita ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    Icona {
        id: icona
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        nome: voce.riga.icona
        dimensione: 22
        colore: voce.riga.uscita ? Tema.accento : Qt.rgba(1, 1, 1, 0.55)
    }
    Column {
        anchors {
            left: icona.right; leftMargin: 14
            right: barre.visible ? barre.left : parent.right; rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        spacing: 2
        Text {
            width: parent.width
            text: voce.riga.etichetta
            color: Tema.testo
            font: Tema.bodyMedium
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: voce.riga.stato
            color: Qt.rgba(1, 1, 1, 0.55)
            font: Tema.bodySmall
            elide: Text.ElideRight
        }
    }
    Equalizzatore {
        id: barre
        visible: voce.riga.uscita
        anima: voce.riga.suona
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
    }
}
