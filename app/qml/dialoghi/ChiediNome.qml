import QtQuick
import Ondalia

// Asks for a name: `alNome` gets the trimmed text, or null when the dialog
// is cancelled or the text is only spaces.
CartaDialogo {
    id: dialogo

    property string titolo: "Nuova playlist"
    property string iniziale: ""
    property var alNome: null

    larghezza: 340
    // At once, not after the entrance: keys typed during it are kept.
    onAboutToShow: {
        campo.text = iniziale
        campo.selectAll()
        campo.forceActiveFocus()
    }
    onClosed: rispondi(null)

    function rispondi(nome) {
        const risposta = alNome
        alNome = null
        if (typeof risposta === "function")
            risposta(nome)
    }
    function salva() {
        const nome = AzioniBrano.nomeScelto(campo.text)
        rispondi(nome === "" ? null : nome)
        close()
    }

    contentItem: Column {
        spacing: 16
        Text {
            width: parent.width
            text: dialogo.titolo
            color: Tema.testo
            font: Tema.titleMedium
            elide: Text.ElideRight
        }
        Rectangle {
            width: parent.width
            height: 40
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.07)
            border.color: campo.activeFocus ? Tema.accento : Qt.rgba(1, 1, 1, 0.1)
            TextInput {
                id: campo
                objectName: "campoNome"
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                verticalAlignment: TextInput.AlignVCenter
                color: Tema.testo
                selectionColor: Tema.accento
                font: Tema.bodyMedium
                clip: true
                maximumLength: 200
                onAccepted: dialogo.salva()
                Keys.onEnterPressed: dialogo.salva()
            }
            Text {
                anchors { fill: parent; leftMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                visible: campo.text === ""
                text: "Nome"
                color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.3)
                font: Tema.bodyMedium
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            CapsulaAzione {
                objectName: "annulla"
                testo: "Annulla"
                azione: () => dialogo.close()
            }
            CapsulaAzione {
                objectName: "salva"
                testo: "Salva"
                primario: true
                azione: () => dialogo.salva()
            }
        }
    }
}
