import QtQuick
import QtQuick.Window
import Ondalia

// A cover of side `dimensione`: the picture through the shared loader
// (its placeholder when there is none or it fails), rounded by `raggio`,
// with a soft shadow and a faint outline unless the lightweight mode
// leaves them out.
Item {
    id: copertina

    property string sorgente
    property real dimensione: 160
    property real raggio: 10
    property bool ombra: true
    property int leggero: Piattaforma.leggero

    implicitWidth: dimensione
    implicitHeight: dimensione
    width: dimensione
    height: dimensione

    OmbraCopertina {
        visible: copertina.ombra && (copertina.leggero & 1) === 0
        anchors.fill: parent
        raggio: copertina.raggio
    }
    Figura {
        anchors.fill: parent
        sorgente: copertina.sorgente
        raggio: copertina.raggio
        dimensione: Math.round(copertina.dimensione * Screen.devicePixelRatio)
        trattieni: false
    }
    Rectangle {
        visible: (copertina.leggero & 2) === 0
        anchors.fill: parent
        radius: copertina.raggio
        color: "transparent"
        border.width: 1
        border.color: "#1AFFFFFF"
    }
}
