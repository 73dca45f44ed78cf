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
        // The lines between rows; a Repeater among the rows is no row.
        readonly property var _righe: {
            const r = []
            for (let i = 0; i < card.visibleChildren.length; ++i)
                if (card.visibleChildren[i].height > 0)
                    r.push(card.visibleChildren[i])
            return r
        }
        Repeater {
            model: Math.max(0, parent._righe.length - 1)
            Rectangle {
                required property int index
                x: 14
                width: gruppo.width - 28
                height: 1
                y: parent._righe[index].y + parent._righe[index].height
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
