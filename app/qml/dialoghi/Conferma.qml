import QtQuick
import Ondalia

// Asks to confirm: `alRisposta` gets true for the confirm button and false
// for "Annulla" or any other way of closing.
CartaDialogo {
    id: dialogo

    property string titolo
    property string testo
    property string etichetta
    property bool distruttiva: true
    property var alRisposta: null

    larghezza: 320
    onClosed: rispondi(false)

    function rispondi(si) {
        const risposta = alRisposta
        alRisposta = null
        if (typeof risposta === "function")
            risposta(si)
    }

    contentItem: Column {
        spacing: 10
        Text {
            width: parent.width
            text: dialogo.titolo
            color: Tema.testo
            font: Tema.titleMedium
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: dialogo.testo
            visible: text !== ""
            color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
            font: Tema.bodyMedium
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 6 }
        Row {
            anchors.right: parent.right
            spacing: 8
            CapsulaAzione {
                objectName: "annulla"
                testo: "Annulla"
                autofocus: true
                azione: () => { dialogo.rispondi(false); dialogo.close() }
            }
            Premibile {
                id: conferma
                objectName: "conferma"
                forma: Premibile.Capsula
                raggio: height / 2
                implicitWidth: testoConferma.implicitWidth + 40
                implicitHeight: 40
                azione: () => { dialogo.rispondi(true); dialogo.close() }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: dialogo.distruttiva ? "#FF453A" : Tema.accento
                }
                Text {
                    id: testoConferma
                    anchors.centerIn: parent
                    text: dialogo.etichetta
                    color: dialogo.distruttiva ? "white" : Tema.suAccento
                    font.family: Tema.bodyMedium.family
                    font.pixelSize: Tema.bodyMedium.pixelSize
                    font.weight: 600
                }
            }
        }
    }
}
