import QtQuick
import Ondalia

// The brand at the top of the sign-in card: logo, name and promise.
Column {
    id: testata

    property real dimensioneLogo: 76
    property bool centrata: true

    spacing: 10

    LogoOndalia {
        anchors.horizontalCenter: testata.centrata ? parent.horizontalCenter : undefined
        lato: testata.dimensioneLogo
        ombra: true
    }
    Text {
        anchors.horizontalCenter: testata.centrata ? parent.horizontalCenter : undefined
        text: "Ondalia"
        color: Tema.testo
        font: Tema.displaySmall
    }
    Text {
        width: parent.width
        horizontalAlignment: testata.centrata ? Text.AlignHCenter : Text.AlignLeft
        wrapMode: Text.WordWrap
        text: "La tua musica, in qualità piena."
        color: Qt.rgba(1, 1, 1, 0.62)
        font: Tema.bodyMedium
    }
}
