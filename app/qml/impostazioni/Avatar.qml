import QtQuick
import Ondalia

// The account's picture: an orange-to-pink circle with the initial (or a
// person), and the picture from its address on top once it has loaded.
Item {
    id: avatar

    property string iniziale
    property string immagine
    property real dimensione: 48

    width: dimensione
    height: dimensione

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: "#FF9F0A" }
            GradientStop { position: 1; color: "#FF375F" }
        }
        rotation: -45 // top left to bottom right
    }
    Text {
        objectName: "iniziale"
        anchors.centerIn: parent
        visible: avatar.iniziale !== ""
        text: avatar.iniziale
        color: "white"
        font.family: Tema.bodyMedium.family
        font.bold: true
        font.pixelSize: Math.round(avatar.dimensione * 0.42)
    }
    Icona {
        anchors.centerIn: parent
        visible: avatar.iniziale === ""
        nome: "persona"
        dimensione: Math.round(avatar.dimensione * 0.5)
        colore: "white"
    }
    // While it loads, or when it cannot, the initial shows through.
    Figura {
        objectName: "fotoAccount"
        anchors.fill: parent
        visible: avatar.immagine !== ""
        sorgente: avatar.immagine
        raggio: width / 2
        continuo: false
        segnaposto: false
    }
}
