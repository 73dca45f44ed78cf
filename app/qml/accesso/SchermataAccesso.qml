import QtQuick
import Ondalia

// What the start-up screen shows while there is no library: the wait, a
// failed load with its retry, the credentials form or the ways to sign in.
// One glass card, centred and scrollable; on a television, two columns
// while a QR code or the form shows.
Item {
    id: schermata

    required property QtObject accesso
    property real margineAlto: 0

    signal riprova()
    signal altroAccount()

    Component.onCompleted: accesso.apri()
    Component.onDestruction: accesso.chiudi()

    BaglioreAccesso {
        x: -width * 0.35
        y: -height * 0.3
        colore: Tema.accento
    }
    BaglioreAccesso {
        x: schermata.width - width * 0.6
        y: schermata.height - height * 0.55
        colore: Qt.hsla((Tema.accento.hslHue + 0.14) % 1, 0.85, 0.6, 1)
        intensita: 0.22
    }

    Flickable {
        id: scorri
        anchors { fill: parent; topMargin: schermata.margineAlto }
        // The card moves up above an on-screen keyboard.
        readonly property real tastiera: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
        contentWidth: width
        contentHeight: Math.max(height - tastiera, scheda.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Loader {
            id: scheda
            anchors.centerIn: parent
            sourceComponent: schermata.accesso.impaginazione === "tvQr" ? tvQr
                           : schermata.accesso.impaginazione === "tvModulo" ? tvModulo : schedaSingola
        }
    }

    Component {
        id: schedaSingola
        Glass {
            width: Math.min(360, schermata.width - 32)
            height: colonna.implicitHeight + 2 * imbottitura
            raggio: 28
            imbottitura: 24
            sollevato: true
            Column {
                id: colonna
                width: parent.width
                spacing: 22
                TestataAccesso { width: parent.width }
                Loader {
                    width: parent.width
                    sourceComponent: ({
                        caricamento: attesaLibreria,
                        errore: erroreCaricamento,
                        modulo: moduloSingolo,
                        scelte: sceltaSingola
                    })[schermata.accesso.vista]
                }
            }
        }
    }

    Component {
        id: attesaLibreria
        Column {
            spacing: 10
            IndicatoreAttivita {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Carico la tua libreria…"
                color: Tema.testo
                font: Tema.bodyMedium
            }
        }
    }

    Component {
        id: erroreCaricamento
        Column {
            spacing: 14
            TestoSelezionabile {
                width: parent.width
                text: schermata.accesso.errore
                color: Tema.testo
                font: Tema.bodyMedium
            }
            CapsulaAzione {
                anchors.horizontalCenter: parent.horizontalCenter
                icona: "riprova"
                testo: "Riprova"
                primario: true
                autofocus: true
                azione: () => schermata.riprova()
            }
            LinkAccesso {
                anchors.horizontalCenter: parent.horizontalCenter
                testo: "Entra con un altro account"
                azione: () => schermata.altroAccount()
            }
        }
    }

    Component {
        id: moduloSingolo
        Column {
            spacing: 16
            Istruzione { accesso: schermata.accesso; width: parent.width; horizontalAlignment: Text.AlignHCenter }
            ModuloAccesso {
                width: parent.width
                modulo: schermata.accesso.credenziali
                tv: schermata.accesso.tv
            }
            LinkAccesso {
                anchors.horizontalCenter: parent.horizontalCenter
                testo: schermata.accesso.linkBrowser
                azione: () => schermata.accesso.accedi()
            }
            DaMostrare { accesso: schermata.accesso; width: parent.width }
        }
    }

    Component {
        id: sceltaSingola
        SceltaAccesso { accesso: schermata.accesso }
    }

    // Television: brand and words at the left, the code or the form at the right.
    Component {
        id: tvQr
        SchedaTv {
            width: Math.min(760, schermata.width - 32)
            Column {
                width: parent.width - 232
                spacing: 16
                TestataAccesso { width: parent.width; dimensioneLogo: 60; centrata: false }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: schermata.accesso.rigaScelte
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font: Tema.bodyLarge
                }
                AttesaAccesso { visible: schermata.accesso.inAttesa; accesso: schermata.accesso }
                CapsulaAzione {
                    visible: !schermata.accesso.inAttesa
                    icona: "profilo"
                    testo: "Accedi con Orbila"
                    primario: true
                    azione: () => schermata.accesso.accedi()
                }
                LinkAccesso {
                    testo: "Usa nome utente e password"
                    azione: () => schermata.accesso.apriModulo()
                }
                DaMostrare { accesso: schermata.accesso; width: parent.width; horizontalAlignment: TextEdit.AlignLeft }
            }
            Column {
                width: 200
                spacing: 10
                PannelloQr { indirizzo: schermata.accesso.indirizzoQr; dimensione: 200 }
                Text {
                    width: parent.width
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    text: schermata.accesso.indirizzoQr
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font: Tema.bodySmall
                }
            }
        }
    }

    Component {
        id: tvModulo
        SchedaTv {
            width: Math.min(760, schermata.width - 32)
            Column {
                width: parent.width - 362
                spacing: 16
                TestataAccesso { width: parent.width; dimensioneLogo: 60; centrata: false }
                Istruzione { accesso: schermata.accesso; width: parent.width }
                DaMostrare { accesso: schermata.accesso; width: parent.width; horizontalAlignment: TextEdit.AlignLeft }
            }
            Column {
                width: 330
                spacing: 14
                ModuloAccesso {
                    width: parent.width
                    modulo: schermata.accesso.credenziali
                    tv: true
                }
                LinkAccesso {
                    anchors.horizontalCenter: parent.horizontalCenter
                    testo: schermata.accesso.linkBrowser
                    azione: () => schermata.accesso.accedi()
                }
            }
        }
    }

    // Inline components do not see this file's ids: they are handed the state.
    component Istruzione: Text {
        required property QtObject accesso
        wrapMode: Text.WordWrap
        text: accesso.istruzioneModulo
        color: Qt.rgba(1, 1, 1, 0.78)
        font: Tema.bodyMedium
    }
    component DaMostrare: TestoSelezionabile {
        required property QtObject accesso
        visible: text !== ""
        text: accesso.daMostrare
    }
    // The wide card: 760 across, two columns side by side.
    component SchedaTv: Glass {
        default property alias colonne: riga.data
        height: riga.implicitHeight + 2 * imbottitura
        raggio: 28
        imbottitura: 32
        sollevato: true
        contenuto: Row {
            id: riga
            width: parent.width
            spacing: 32
        }
    }
}
