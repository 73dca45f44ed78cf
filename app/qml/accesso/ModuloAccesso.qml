import QtQuick
import Ondalia

// The credentials form: user name or e-mail, password with its eye, the
// refusal in red, and "Entra". Both fields are read-only while sending.
Column {
    id: campi

    required property QtObject modulo
    property bool tv: false

    spacing: 12

    Component.onCompleted: utente.ingresso.forceActiveFocus()

    CampoAccesso {
        id: utente
        width: parent.width
        icona: "persona"
        suggerimento: "Nome utente o email"
        testo: campi.modulo.utente
        onModificato: (t) => campi.modulo.utente = t
        onConfermato: password.ingresso.forceActiveFocus()
        solaLettura: campi.modulo.invio
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    }

    CampoAccesso {
        id: password
        width: parent.width
        icona: "lucchetto"
        suggerimento: "Password"
        testo: campi.modulo.password
        onModificato: (t) => campi.modulo.password = t
        onConfermato: campi.modulo.entraDaQml()
        solaLettura: campi.modulo.invio
        nascosto: !campi.modulo.vedi
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                          | (campi.modulo.vedi ? Qt.ImhNone : Qt.ImhHiddenText)
        spazioDestro: campi.tv ? 0 : 36

        Premibile {
            id: occhio
            visible: !campi.tv
            anchors.centerIn: parent
            width: 36
            height: 36
            forma: Premibile.Cerchio
            azione: () => campi.modulo.cambiaVedi()
            Suggerimento { visible: occhio.sopra; text: campi.modulo.etichettaVedi }

            Icona {
                anchors.centerIn: parent
                nome: campi.modulo.iconaVedi
                dimensione: 18
                colore: Qt.rgba(1, 1, 1, 0.7)
            }
        }
    }

    // On a television the eye is a row of its own, reachable with the arrows.
    Premibile {
        visible: campi.tv
        azione: () => campi.modulo.cambiaVedi()
        Row {
            spacing: 8
            padding: 6
            Icona {
                anchors.verticalCenter: parent.verticalCenter
                nome: campi.modulo.iconaVedi
                dimensione: 18
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: campi.modulo.etichettaVedi
                color: Tema.testo
                font: Tema.bodyMedium
            }
        }
    }

    Text {
        visible: campi.modulo.erroreModulo !== ""
        width: parent.width
        wrapMode: Text.WordWrap
        text: campi.modulo.erroreModulo
        color: "#ff453a"
        font: Tema.bodySmall
    }

    Item {
        width: parent.width
        height: 44
        IndicatoreAttivita {
            anchors.centerIn: parent
            visible: campi.modulo.invio
        }
        CapsulaAzione {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !campi.modulo.invio
            icona: "freccia-destra"
            testo: "Entra"
            primario: true
            azione: () => campi.modulo.entraDaQml()
        }
    }
}
