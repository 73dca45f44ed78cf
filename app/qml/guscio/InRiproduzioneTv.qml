import QtQuick
import Ondalia

// The television's now-playing chip: cover, title and artist (or the device
// that plays, while mirroring), and whether it plays. Nothing without a
// track; selecting it opens now playing.
Premibile {
    id: chip

    property var apri: null

    visible: Ascolto.haBrano
    implicitWidth: visible ? riga.implicitWidth + 24 : 0
    implicitHeight: 44
    forma: Premibile.Capsula
    raggio: height / 2
    azione: Ascolto.haBrano && typeof apri === "function" ? apri : null

    Glass {
        anchors.fill: parent
        capsula: true
    }
    Row {
        id: riga
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 10
        Figura {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            raggio: 16
            sorgente: Ascolto.copertina
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(110, Math.max(titolo.implicitWidth, sotto.implicitWidth))
            Text {
                id: titolo
                width: parent.width
                text: Ascolto.titolo
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "white"
                font.family: Tema.bodySmall.family
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Text {
                id: sotto
                width: parent.width
                text: RegoleTv.rigaChip(Ascolto.artista, Lettore.inSpecchio, Lettore.nomeUscita)
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Lettore.inSpecchio ? Tema.accento : Qt.rgba(1, 1, 1, 0.6)
                font.family: Tema.bodySmall.family
                font.pixelSize: 11
            }
        }
        Icona {
            anchors.verticalCenter: parent.verticalCenter
            nome: Lettore.staSuonando ? "onda" : "pausa"
            dimensione: 16
            colore: Tema.accento
        }
    }
}
