import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// What shows while there is no library: the wait, a failed load with its
// retry, or the user-name and password form.
Item {
    id: schermata

    Rectangle {
        id: scheda
        anchors.centerIn: parent
        width: Math.min(360, schermata.width - 32)
        height: contenuto.implicitHeight + 48
        radius: 20
        color: Qt.rgba(1, 1, 1, 0.06)
        border.color: Qt.rgba(1, 1, 1, 0.10)

        Column {
            id: contenuto
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 14

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Ondalia"
                color: Tema.testo
                font: Tema.displaySmall
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "La tua musica, in qualità piena."
                color: Qt.rgba(1, 1, 1, 0.6)
                font: Tema.bodyMedium
            }

            // Loading
            Column {
                visible: Avvio.caricamento
                width: parent.width
                spacing: 10
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Carico la tua libreria…"
                    color: Tema.testo
                    font: Tema.bodyMedium
                }
            }

            // A failed load
            Column {
                visible: !Avvio.caricamento && Avvio.errore !== ""
                width: parent.width
                spacing: 10
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    text: Avvio.errore
                    color: Tema.testo
                    font: Tema.bodyMedium
                }
                Button {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Riprova"
                    onClicked: Avvio.riprova()
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Entra con un altro account"
                    color: Tema.accento
                    font: Tema.bodySmall
                    TapHandler { onTapped: Avvio.esciDaQml(true) }
                }
            }

            // The form
            Column {
                id: modulo
                visible: !Avvio.caricamento && Avvio.errore === ""
                width: parent.width
                spacing: 10

                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Avvio.altro
                          ? "Scrivi nome utente (o email) e password dell'altro account: il browser potrebbe essere ancora entrato con quello di prima."
                          : "Scrivi nome utente (o email) e password del tuo account Orbila."
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font: Tema.bodySmall
                }
                TextField {
                    id: utente
                    width: parent.width
                    placeholderText: "Nome utente o email"
                    readOnly: ModuloCredenziali.invio
                    focus: modulo.visible
                    onAccepted: password.forceActiveFocus()
                }
                TextField {
                    id: password
                    width: parent.width
                    placeholderText: "Password"
                    echoMode: TextInput.Password
                    passwordCharacter: "•"
                    readOnly: ModuloCredenziali.invio
                    onAccepted: ModuloCredenziali.entraDaQml(utente.text, password.text)
                }
                Text {
                    visible: ModuloCredenziali.erroreModulo !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: ModuloCredenziali.erroreModulo
                    color: "#ff6b6b"
                    font: Tema.bodySmall
                }
                Button {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Entra"
                    enabled: !ModuloCredenziali.invio
                    onClicked: ModuloCredenziali.entraDaQml(utente.text, password.text)
                }
                Text {
                    visible: Avvio.perche !== ""
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Avvio.perche
                    color: Qt.rgba(1, 1, 1, 0.75)
                    font: Tema.bodySmall
                }
                Connections {
                    target: ModuloCredenziali
                    function onEntrato() { password.text = "" }
                }
            }
        }
    }
}
