import QtQuick
import Ondalia

// The two ways in: the browser sign-in (with its code as a QR when the
// browser cannot open) and the way to the credentials form.
Column {
    id: scelte

    required property QtObject accesso

    spacing: 14

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: scelte.accesso.rigaScelte
        color: Qt.rgba(1, 1, 1, 0.85)
        font: Tema.bodyMedium
    }

    PannelloQr {
        visible: scelte.accesso.indirizzoQr !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        indirizzo: scelte.accesso.indirizzoQr
        dimensione: 190
    }
    TestoSelezionabile {
        visible: scelte.accesso.indirizzoQr !== ""
        width: parent.width
        text: scelte.accesso.indirizzoQr
        color: Qt.rgba(1, 1, 1, 0.5)
    }

    AttesaAccesso {
        visible: scelte.accesso.inAttesa
        anchors.horizontalCenter: parent.horizontalCenter
        accesso: scelte.accesso
    }
    CapsulaAzione {
        visible: !scelte.accesso.inAttesa
        anchors.horizontalCenter: parent.horizontalCenter
        icona: "profilo"
        testo: "Accedi con Orbila"
        primario: true
        azione: () => scelte.accesso.accedi()
    }
    LinkAccesso {
        anchors.horizontalCenter: parent.horizontalCenter
        testo: scelte.accesso.linkModulo
        azione: () => scelte.accesso.apriModulo()
    }

    TestoSelezionabile {
        visible: scelte.accesso.daMostrare !== ""
        width: parent.width
        text: scelte.accesso.daMostrare
    }
}
