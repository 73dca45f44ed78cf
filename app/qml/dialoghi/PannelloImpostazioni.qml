import QtQuick
import Ondalia

// The settings panel as a dialog. Until the panel arrives: its title and
// the way out of the account, the start-up screen's or `esci`.
CartaDialogo {
    id: pannello
    property var esci: null
    readonly property bool puoUscire: Avvio.uscitaPossibile || typeof esci === "function"

    // Asked first: the music stops and the session goes.
    function _esci(altro) {
        MenuBrani.conferma(pannello, altro ? "Entrare con un altro account?" : "Uscire dall'account?",
                           "La musica si ferma. I brani scaricati restano sul dispositivo.",
                           altro ? "Continua" : "Esci", { distruttiva: !altro }, (si) => {
            if (!si || !pannello.visible)
                return
            const esci = pannello.esci
            pannello.close()
            if (Avvio.uscitaPossibile)
                Avvio.esciDaQml(altro)
            else if (typeof esci === "function")
                esci(altro)
        })
    }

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
            visible: pannello.puoUscire
            CapsulaAzione {
                objectName: "altroAccount"
                icona: "persone"
                testo: "Accedi con un altro account"
                azione: () => pannello._esci(true)
            }
            CapsulaAzione {
                objectName: "esci"
                icona: "esci"
                testo: "Esci"
                azione: () => pannello._esci(false)
            }
        }
    }
}
