import QtQuick
import Ondalia

// The seek slider, then elapsed time, the format badge and the time left.
Column {
    id: riga
    spacing: 6

    Cursore {
        objectName: "cursoreTempo"
        width: riga.width
        valore: Lettore.avanzamento
        alCambio: (v) => Lettore.vaiA(v)
    }

    Item {
        width: riga.width
        height: 26
        Text {
            objectName: "trascorso"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: Ascolto.trascorso
            color: Qt.rgba(1, 1, 1, 0.6)
            font.family: "Inter"
            font.pixelSize: 12
        }
        Glass {
            anchors.centerIn: parent
            visible: Ascolto.formato !== ""
            capsula: true
            width: formato.width + 22
            height: 22
            lucentezza: 0.6
            Row {
                id: formato
                anchors.centerIn: parent
                spacing: 5
                Icona { nome: "onda"; dimensione: 12; colore: Qt.rgba(1, 1, 1, 0.8); anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "formato"
                    text: Ascolto.formato
                    color: Qt.rgba(1, 1, 1, 0.8)
                    font.family: "Inter"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
            }
        }
        Text {
            objectName: "rimanente"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: Ascolto.rimanente
            color: Qt.rgba(1, 1, 1, 0.6)
            font.family: "Inter"
            font.pixelSize: 12
        }
    }
}
