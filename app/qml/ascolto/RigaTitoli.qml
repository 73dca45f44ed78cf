import QtQuick
import Ondalia

// Title and artist, the heart and the "…" button.
Item {
    id: riga

    property var menu: null // (contesto, punto)

    implicitHeight: 52

    Column {
        anchors { left: parent.left; right: bottoni.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 3
        Text {
            objectName: "titoloGrande"
            width: parent.width
            text: Ascolto.titolo
            color: "white"
            font.family: "Inter"
            font.pixelSize: 22
            font.weight: Font.Bold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: Ascolto.artista
            color: Qt.rgba(1, 1, 1, 0.6)
            font.family: "Inter"
            font.pixelSize: 16
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: bottoni
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 8
        BottoneVetro {
            objectName: "cuore"
            diametro: 38
            icona: Ascolto.preferito ? "cuore-pieno" : "cuore"
            coloreIcona: Ascolto.preferito ? "#FFFF375F" : "white"
            opacity: attivo ? 1 : 0.38
            azione: Ascolto.preferibile ? () => Ascolto.cambiaPreferito() : null
        }
        BottoneVetro {
            id: altro
            objectName: "altro"
            diametro: 38
            icona: "altro"
            azione: () => {
                if (typeof riga.menu === "function")
                    riga.menu(altro, Qt.point(0, altro.height))
            }
        }
    }
}
