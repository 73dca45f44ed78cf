import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// Until the shell arrives: who is signed in, what the library holds, and
// the way out.
Item {
    id: guscio
    property real margineAlto: 0

    Component.onCompleted: GanciGuscio.sezioneAttiva = true
    Component.onDestruction: GanciGuscio.sezioneAttiva = false

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Ondalia"
            color: Tema.testo
            font: Tema.displaySmall
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Avvio.nomeMostrato
            color: Qt.rgba(1, 1, 1, 0.7)
            font: Tema.bodyLarge
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Avvio.riassunto
            color: Tema.testo
            font: Tema.bodyMedium
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Esci"
            onClicked: Avvio.esciDaQml(false)
        }
    }
}
