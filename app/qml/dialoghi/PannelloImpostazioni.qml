import QtQuick
import Ondalia

// The settings panel as a dialog. Until the panel arrives: its title and
// the way out of the account (`esci`).
CartaDialogo {
    id: pannello
    property var esci: null

    objectName: "pannelloImpostazioni"
    larghezza: 440
    scalaIniziale: 0.95
    padding: 24

    contentItem: Column {
        spacing: 18
        Item {
            width: parent.width
            height: chiudi.height
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: "Impostazioni"
                color: Tema.testo
                font: Tema.headlineSmall
            }
            BottoneVetro {
                id: chiudi
                anchors.right: parent.right
                diametro: 32
                icona: "croce"
                azione: () => pannello.close()
            }
        }
        Column {
            spacing: 10
            visible: typeof pannello.esci === "function"
            CapsulaAzione {
                icona: "persona"
                testo: "Accedi con un altro account"
                azione: () => { pannello.close(); pannello.esci(true) }
            }
            CapsulaAzione {
                testo: "Esci"
                azione: () => { pannello.close(); pannello.esci(false) }
            }
        }
    }
}
