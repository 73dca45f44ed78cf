import QtQuick
import Ondalia

// The QR code of a page on a light rounded panel, which is also its quiet zone.
Rectangle {
    id: pannello

    property string indirizzo
    property real dimensione: 190

    width: dimensione
    height: dimensione
    radius: 16
    color: "#f5f5f7"

    CodiceQr {
        anchors { fill: parent; margins: 12 }
        testo: pannello.indirizzo
        colore: "#111114"
    }
}
