import QtQuick
import Ondalia

// A notice pill: icon, text (wrapping when long), optionally a small cross.
// Tappable only when it has something to do.
Premibile {
    id: pastiglia
    property string icona
    property color coloreIcona: "white"
    property string testo
    property string suggerimento
    property var alTocco: null
    property var allaChiusura: null
    property real larghezzaMassima: 480

    readonly property real larghezzaTesto: testo === "" ? 0
        : Math.min(misura.implicitWidth, larghezzaMassima - 16 - 16 - 10 - (allaChiusura ? 26 : 0) - 28)
    width: testo === "" ? height : 14 + 16 + 10 + larghezzaTesto + (allaChiusura ? 26 : 0) + 18
    height: Math.max(40, etichetta.implicitHeight + 20)
    forma: Premibile.Capsula
    raggio: 26
    azione: alTocco

    Rectangle {
        anchors.fill: parent
        radius: Math.min(26, height / 2)
        color: "#E62C2C2E"
    }
    Icona {
        id: segno
        x: pastiglia.testo === "" ? (parent.width - width) / 2 : 14
        anchors.verticalCenter: parent.verticalCenter
        nome: pastiglia.icona
        dimensione: 16
        colore: pastiglia.coloreIcona
    }
    Text {
        id: misura
        visible: false
        text: pastiglia.testo
        font: etichetta.font
    }
    Text {
        id: etichetta
        visible: pastiglia.testo !== ""
        anchors { left: segno.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: pastiglia.larghezzaTesto
        text: pastiglia.testo
        wrapMode: Text.Wrap
        color: "white"
        font.family: Tema.bodyMedium.family
        font.pixelSize: Tema.bodyMedium.pixelSize
        font.weight: Font.Medium
    }
    Premibile {
        visible: !!pastiglia.allaChiusura
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: 24
        height: 24
        forma: Premibile.Cerchio
        azione: pastiglia.allaChiusura
        Icona {
            anchors.centerIn: parent
            nome: "croce"
            dimensione: 11
            colore: Qt.rgba(1, 1, 1, 0.5)
        }
    }

    HoverHandler { id: sopra }
    Suggerimento {
        visible: pastiglia.suggerimento !== "" && sopra.hovered
        delay: 0
        text: pastiglia.suggerimento
    }
}
