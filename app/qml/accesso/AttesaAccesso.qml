import QtQuick
import Ondalia

// A browser sign-in waiting for approval, and the way to cancel it.
Column {
    id: attesa

    required property QtObject accesso

    spacing: 6

    IndicatoreAttivita {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    LinkAccesso {
        anchors.horizontalCenter: parent.horizontalCenter
        testo: "Annulla"
        azione: () => attesa.accesso.annulla()
    }
}
