import QtQuick
import Ondalia

// Three bars that dance while `anima`; they stop where they are when it
// turns off and go on from there.
Item {
    id: equalizzatore

    property bool anima: false
    property real t: 0

    implicitWidth: 13
    implicitHeight: 14

    NumberAnimation on t {
        from: 0
        to: 1
        duration: 1400
        loops: Animation.Infinite
        running: equalizzatore.visible
        paused: !equalizzatore.anima
    }

    Repeater {
        model: 3
        Rectangle {
            required property int index
            x: index * 5
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: RegoleAscolto.altezzaBarra(equalizzatore.t, index)
            radius: 1.5
            color: Tema.accento
        }
    }
}
