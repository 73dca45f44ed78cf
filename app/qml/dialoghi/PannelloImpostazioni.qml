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
        const c = UscitaAccount.conferma(altro)
        MenuBrani.conferma(pannello, c.titolo, c.testo, c.etichetta, { distruttiva: c.distruttiva }, (si) => {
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
            Column {
                id: gruppi
                width: scorri.width
                spacing: 18
                GruppoImpostazioni {
                    width: gruppi.width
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
                    width: gruppi.width
                    titolo: "Qualità dello streaming"
                    nota: QualitaStreaming.nota
                    Repeater {
                        model: QualitaStreaming.opzioni
                        Premibile {
                            id: opzione
                            required property var modelData
                            objectName: "qualita_" + modelData.valore
                            width: parent ? parent.width : 0
                            implicitHeight: 56
                            forma: Premibile.Rettangolo
                            raggio: 14
                            azione: () => QualitaStreaming.scegli(modelData.valore)
                            Column {
                                anchors { left: parent.left; leftMargin: 14; right: spunta.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                spacing: 2
                                Text { text: opzione.modelData.nome; color: Tema.testo; font: Tema.bodyMedium }
                                Text { text: opzione.modelData.descrizione; color: Qt.rgba(1, 1, 1, 0.55); font: Tema.bodySmall }
                            }
                            Icona {
                                id: spunta
                                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                                nome: "spunta"
                                dimensione: 18
                                colore: Tema.accento
                                opacity: opzione.modelData.scelta ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 180 } }
                            }
                        }
                    }
                }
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
