import QtQuick
import Ondalia

// The playing mark of a row: three accent bars, 13 wide and 14 high. It
// stands where the now-playing view's animated equaliser will go.
Row {
    spacing: 2
    width: 13
    height: 14
    Repeater {
        model: [0.55, 1, 0.75]
        Rectangle {
            required property real modelData
            anchors.bottom: parent.bottom
            width: 3
            height: 14 * modelData
            radius: 1
            color: Tema.accento
        }
    }
}
