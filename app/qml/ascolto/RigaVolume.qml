import QtQuick
import Ondalia

// The volume slider between its two icons; it follows every change.
Row {
    id: riga
    spacing: 12
    Icona { nome: "volume-basso"; dimensione: 18; colore: Qt.rgba(1, 1, 1, 0.7); anchors.verticalCenter: parent.verticalCenter }
    Cursore {
        objectName: "cursoreVolume"
        width: riga.width - 2 * (18 + riga.spacing)
        anchors.verticalCenter: parent.verticalCenter
        valore: Lettore.volume
        alCambio: (v) => Lettore.impostaVolume(v)
    }
    Icona { nome: "volume"; dimensione: 18; colore: Qt.rgba(1, 1, 1, 0.7); anchors.verticalCenter: parent.verticalCenter }
}
