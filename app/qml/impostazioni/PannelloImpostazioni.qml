import QtQuick
import Ondalia

// The settings panel as a dialog: every setting of the program in groups
// under its title, each control acting at once on the service that owns it.
// The way out of the account is the start-up screen's or `esci`.
CartaDialogo {
    id: pannello
    property var esci: null
    readonly property bool puoUscire: Avvio.uscitaPossibile || typeof esci === "function"

    // Asked first: the music stops and the session goes.
    function _esci(altro) {
        const c = UscitaAccount.conferma(altro)
        MenuBrani.conferma(pannello, c.titolo, c.testo, c.etichetta, { distruttiva: c.distruttiva }, (si) => {
            if (!si || !pannello.visible)
                return
            const esci = pannello.esci
            schedaAccount.chiudi() // before the sign-out: a late account must not be stored again
            pannello.close()
            if (Avvio.uscitaPossibile)
                Avvio.esciDaQml(altro)
            else if (typeof esci === "function")
                esci(altro)
        })
    }

    objectName: "pannelloImpostazioni"
    onClosed: schedaAccount.chiudi()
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
        // The groups scroll under the title, the card at most the window's
        // height less 90.
        Flickable {
            id: scorri
            objectName: "scorriImpostazioni"
            width: parent.width
            height: Math.min(gruppi.implicitHeight,
                             (pannello.parent ? pannello.parent.height : 800) - 90 - 2 * pannello.padding - chiudi.height - 18)
            contentHeight: gruppi.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // The self-test run looks at each group in turn.
            Connections {
                target: GanciGuscio
                function onGruppoImpostazioniRichiesto(indice) {
                    const g = gruppi.children[indice]
                    if (g)
                        scorri.contentY = Math.max(0, Math.min(g.y, scorri.contentHeight - scorri.height))
                }
            }
            Column {
                id: gruppi
                width: scorri.width
                spacing: 18
                GruppoImpostazioni {
                    width: gruppi.width
                    titolo: "Account"
                    SchedaAccount { id: schedaAccount }
                    RigaImpostazioni {
                        objectName: "altroAccount"
                        visible: pannello.puoUscire
                        icona: "persone"
                        colore: Tema.accento
                        testo: "Accedi con un altro account"
                        azione: () => pannello._esci(true)
                    }
                    RigaImpostazioni {
                        objectName: "esci"
                        visible: pannello.puoUscire
                        icona: "esci"
                        colore: "#FF453A"
                        testo: "Esci"
                        azione: () => pannello._esci(false)
                    }
                }
                GruppoAspetto { width: gruppi.width }
                GruppoQualita { width: gruppi.width }
                GruppoSuono { width: gruppi.width }
                GruppoSenzaRete { width: gruppi.width }
                GruppoLocali { width: gruppi.width }
                GruppoAggiornamenti { width: gruppi.width }
                GruppoImpostazioni {
                    width: gruppi.width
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
    }
}
