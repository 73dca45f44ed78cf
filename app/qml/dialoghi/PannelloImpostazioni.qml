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
        GruppoImpostazioni {
            width: parent.width
            titolo: "Account"
            visible: pannello.puoUscire
            RigaImpostazioni {
                objectName: "altroAccount"
                icona: "persone"
                colore: Tema.accento
                testo: "Accedi con un altro account"
                azione: () => pannello._esci(true)
            }
            RigaImpostazioni {
                objectName: "esci"
                icona: "esci"
                colore: "#FF453A"
                testo: "Esci"
                azione: () => pannello._esci(false)
            }
        }
        GruppoImpostazioni {
            width: parent.width
            titolo: "Assistenza"
            nota: "Se la musica salta o si ferma da sola, mandalo a chi ti segue: dice cosa è successo."
            RigaImpostazioni {
                objectName: "inviaRegistro"
                icona: "documento"
                colore: Tema.accento
                testo: "Invia il registro del lettore"
                azione: () => Assistenza.inviaRegistro()
            }
        }
    }
}
