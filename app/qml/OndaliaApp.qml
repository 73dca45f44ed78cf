import QtQuick
import QtQuick.Window
import Ondalia

// The root view: the palette's background, the television's safe area and
// the start-up screen, which shows the sign-in or the shell.
Item {
    id: radice

    Rectangle {
        anchors.fill: parent
        // Night mode paints the television black.
        color: Piattaforma.tv && NotteTv.aperta ? "black" : Tema.sfondo
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.Linear } }
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: Piattaforma.tv ? 28 : 0
        anchors.rightMargin: Piattaforma.tv ? 28 : 0
        anchors.topMargin: Piattaforma.tv ? 14 : 0
        anchors.bottomMargin: Piattaforma.tv ? 14 : 0

        SchermoAvvio {
            anchors.fill: parent
        }
    }

    BordiFinestra {
        anchors.fill: parent
        visible: !Piattaforma.tv && Window.window !== null && Window.window.visibility !== Window.Maximized
    }
}
