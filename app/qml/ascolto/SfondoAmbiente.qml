import QtQuick
import QtQuick.Shapes
import Ondalia

// The shell's bottom layer: the palette's colour, the current cover as a
// blur near the top and two soft glows. Lightweight bits: 0x10 nothing at
// all, 0x4 the colour only.
Item {
    id: sfondo

    property int leggero: Piattaforma.leggero
    property bool coperto: false // something opaque lies over the whole of it

    visible: !coperto && !(leggero & 0x10)

    Rectangle {
        anchors.fill: parent
        color: Tema.sfondo
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    Item {
        anchors.fill: parent
        visible: !(sfondo.leggero & 0x4)
        clip: true

        CopertinaSfocata {
            anchors.fill: parent
            sorgente: Ascolto.copertina
            dimensione: 12
            dissolvenza: 1400
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(Tema.sfondo.r, Tema.sfondo.g, Tema.sfondo.b, 0.68) }
                GradientStop { position: 0.7; color: Tema.sfondo }
            }
        }

        component Bagliore: Shape {
            id: bagliore
            property color colore
            property real diametro
            width: diametro
            height: diametro
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: bagliore.diametro / 2; centerY: bagliore.diametro / 2
                    focalX: centerX; focalY: centerY
                    centerRadius: bagliore.diametro / 2; focalRadius: 0
                    GradientStop { position: 0; color: bagliore.colore }
                    GradientStop { position: 1; color: "transparent" }
                }
                startX: 0; startY: 0
                PathLine { x: bagliore.diametro; y: 0 }
                PathLine { x: bagliore.diametro; y: bagliore.diametro }
                PathLine { x: 0; y: bagliore.diametro }
                PathLine { x: 0; y: 0 }
            }
        }
        Bagliore {
            colore: "#330A84FF"
            diametro: 720
            x: -260
            y: parent.height - 460
        }
        Bagliore {
            colore: "#22BF5AF2"
            diametro: 640
            x: parent.width - 380
            y: 120
        }
    }
}
