import QtQuick
import Ondalia

// A titled list of result lines; hidden while empty.
Column {
    id: elenco
    property string titolo
    property var righe: []
    visible: righe.length > 0
    spacing: 6

    Text {
        text: elenco.titolo
        color: Tema.testo
        font: Tema.headlineSmall
        bottomPadding: 4
    }
    Repeater {
        model: elenco.righe
        Text {
            required property string modelData
            width: elenco.width
            text: modelData
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Qt.rgba(1, 1, 1, 0.85)
            font: Tema.bodyMedium
        }
    }
}
