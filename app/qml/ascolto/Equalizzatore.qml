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
        id: giro
        from: 0
        to: 1
        duration: 1400
        loops: Animation.Infinite
        running: false
    }
    function _aggiorna() {
        if (visible && anima) {
            if (!giro.running)
                giro.start()
            else if (giro.paused)
                giro.resume()
        } else if (giro.running && !giro.paused) {
            giro.pause()
        }
    }
    onAnimaChanged: _aggiorna()
    onVisibleChanged: _aggiorna()
    Component.onCompleted: _aggiorna()

    Repeater {
        model: 3
        Rectangle {
            required property int index
            x: index * 5
            // Not through `parent`: it is gone while a row is torn down.
            y: (equalizzatore.height - height) / 2
            width: 3
            height: RegoleAscolto.altezzaBarra(equalizzatore.t, index)
            radius: 1.5
            color: Tema.accento
        }
    }
}
