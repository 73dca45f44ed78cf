import QtQuick
import Ondalia

// Behind the now-playing view: the cover decoded tiny so it reads as a
// blur, enlarged, turned and darkened towards the bottom.
Item {
    id: vivo
    clip: true

    // Until the first cover is in, and without one.
    Rectangle {
        anchors.fill: parent
        visible: copertina.vuota
        color: Tema.sfondo
    }
    CopertinaSfocata {
        id: copertina
        visible: Ascolto.haBrano
        anchors.centerIn: parent
        width: Math.max(parent.width, parent.height)
        height: width
        scale: 1.9
        rotation: 0.35 * 180 / Math.PI
        sorgente: Ascolto.copertina
        dimensione: 32
        dissolvenza: 900
    }
    Rectangle {
        visible: Ascolto.haBrano
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.25) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
        }
    }
}
