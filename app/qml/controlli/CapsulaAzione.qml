import QtQuick
import Ondalia

// A glass pill with an icon and a label; the primary one is filled with the
// accent. Without an action it is drawn faded and does nothing.
Premibile {
    id: capsula

    property string icona
    property string testo
    property bool primario: false

    readonly property color _colore: primario ? Tema.suAccento : "white"

    forma: Premibile.Capsula
    raggio: height / 2
    scalaPremuto: 0.96
    sollevaAlPassaggio: true
    opacity: attivo ? 1 : 0.45

    Glass {
        objectName: "vetro"
        anchors.fill: parent
        capsula: true
        sollevato: true
        imbottituraOrizzontale: 20
        imbottituraVerticale: 11
        riempimento: capsula.primario ? Qt.rgba(Tema.accento.r, Tema.accento.g, Tema.accento.b, 0.88) : Qt.rgba(1, 1, 1, 0.11)

        Row {
            anchors.centerIn: parent
            spacing: 8
            Icona {
                anchors.verticalCenter: parent.verticalCenter
                visible: capsula.icona !== ""
                nome: capsula.icona
                dimensione: 17
                colore: capsula._colore
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: capsula.testo
                color: capsula._colore
                font.family: Tema.bodyMedium.family
                font.pixelSize: Tema.bodyMedium.pixelSize
                font.letterSpacing: Tema.bodyMedium.letterSpacing
                font.weight: 600
            }
        }
    }
}
