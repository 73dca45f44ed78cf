import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// A browser sign-in waiting for approval, and the way to cancel it.
Column {
    id: attesa

    required property QtObject accesso

    spacing: 6

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: attesa.visible
        width: 32
        height: 32
    }
    LinkAccesso {
        anchors.horizontalCenter: parent.horizontalCenter
        testo: "Annulla"
        azione: () => attesa.accesso.annulla()
    }
}
