import QtQuick
import Ondalia

// A group of the settings panel: its title in capitals above a card of rows
// with a thin line between two rows, and an optional note below.
Column {
    id: gruppo

    property string titolo
    property string nota
    default property alias righe: card.data

    spacing: 8

    Text {
        text: gruppo.titolo.toUpperCase()
        color: Qt.rgba(1, 1, 1, 0.55)
        font: Tema.labelSmall
        leftPadding: 4
    }
    Rectangle {
        width: gruppo.width
        height: card.height
        radius: 14
        color: Qt.rgba(1, 1, 1, 0.06)
        Column {
            id: card
            width: parent.width
        }
        // The lines between rows.
        Repeater {
            model: Math.max(0, card.visibleChildren.length - 1)
            Rectangle {
                required property int index
                x: 14
                width: gruppo.width - 28
                height: 1
                y: card.visibleChildren[index].y + card.visibleChildren[index].height
                color: Qt.rgba(1, 1, 1, 0.08)
            }
        }
    }
    Text {
        visible: gruppo.nota !== ""
        width: gruppo.width
        leftPadding: 4
        rightPadding: 4
        text: gruppo.nota
        color: Qt.rgba(1, 1, 1, 0.4)
        font: Tema.labelSmall
        wrapMode: Text.Wrap
    }
}
