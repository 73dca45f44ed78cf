import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// Asks for a playlist's name; `alNome` gets the trimmed name.
Popup {
    id: dialogo
    property var alNome: null

    modal: true
    focus: true
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 3 : 0
    padding: 20
    background: Rectangle {
        radius: 18
        color: "#2C2C2E"
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }
    onOpened: {
        nome.text = ""
        nome.forceActiveFocus()
    }

    function conferma() {
        const testo = nome.text.trim()
        if (testo === "")
            return
        close()
        if (alNome)
            alNome(testo)
    }

    contentItem: Column {
        spacing: 14
        Text {
            text: "Nuova playlist"
            color: Tema.testo
            font: Tema.titleMedium
        }
        Rectangle {
            width: parent.width
            height: 38
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.07)
            border.color: nome.activeFocus ? Tema.accento : Qt.rgba(1, 1, 1, 0.1)
            TextInput {
                id: nome
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                verticalAlignment: TextInput.AlignVCenter
                color: Tema.testo
                font: Tema.bodyMedium
                clip: true
                maximumLength: 200
                onAccepted: dialogo.conferma()
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            CapsulaAzione {
                testo: "Annulla"
                azione: () => dialogo.close()
            }
            CapsulaAzione {
                testo: "Crea"
                primario: true
                azione: () => dialogo.conferma()
            }
        }
    }
}
