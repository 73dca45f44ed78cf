import QtQuick
import Ondalia

// A titled horizontal row: an optional kicker in small faint capitals, the
// heading, and a recycled horizontal list of `modello` built by `delegato`,
// from the page's left inset with `margine` at both ends.
Column {
    id: fila

    property string titolo
    property string occhiello
    property var modello
    property Component delegato
    property real altezza: 224
    property real margine: 32
    property real sinistra: 0
    property real spaziatura: 16
    readonly property alias lista: lista

    spacing: 12

    Column {
        x: fila.sinistra + fila.margine
        width: Math.max(0, fila.width - x - fila.margine)
        spacing: 2
        Text {
            visible: fila.occhiello !== ""
            width: parent.width
            text: fila.occhiello.toUpperCase()
            elide: Text.ElideRight
            color: "#4DEBEBF5"
            font: Tema.labelSmall
        }
        TitoloSezione {
            width: parent.width
            testo: fila.titolo
        }
    }
    ListView {
        id: lista
        x: fila.sinistra
        width: Math.max(0, fila.width - fila.sinistra)
        height: fila.altezza
        orientation: ListView.Horizontal
        spacing: fila.spaziatura
        leftMargin: fila.margine
        rightMargin: fila.margine
        clip: true
        reuseItems: true
        cacheBuffer: 200
        boundsBehavior: Flickable.StopAtBounds
        model: fila.modello
        delegate: fila.delegato
    }
}
