import QtQuick
import Ondalia

// A genre mix: the mosaic of its tracks under the family's colour, the
// family's name on it, and "Mix radio" with the count below.
Premibile {
    id: scheda

    // "chiave", "nome", "colore", "numero", "figure"
    property var mix
    property real larghezza: 172

    objectName: "mix-" + (mix ? mix.chiave : "")
    width: larghezza
    implicitWidth: larghezza
    implicitHeight: larghezza + 52
    raggio: 12
    sollevaAlPassaggio: true

    Column {
        width: scheda.larghezza

        Item {
            width: scheda.larghezza
            height: scheda.larghezza
            Mosaico {
                dimensione: scheda.larghezza
                raggio: 12
                icona: "playlist"
                figure: scheda.mix ? scheda.mix.figure : []
            }
            Rectangle {
                id: velo
                anchors.fill: parent
                radius: 12
                readonly property color c: scheda.mix ? scheda.mix.colore : "grey"
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(velo.c.r, velo.c.g, velo.c.b, 0.05) }
                    GradientStop { position: 1; color: Qt.rgba(velo.c.r, velo.c.g, velo.c.b, 0.85) }
                }
            }
            Text {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                text: scheda.mix ? scheda.mix.nome : ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.family: Tema.titleMedium.family
                font.pixelSize: Tema.titleMedium.pixelSize
                font.weight: Font.Bold
            }
        }
        Item { width: 1; height: 8 }
        Text {
            width: scheda.larghezza
            text: "Mix radio"
            elide: Text.ElideRight
            color: Tema.testo
            font.family: Tema.bodyMedium.family
            font.pixelSize: Tema.bodyMedium.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            width: scheda.larghezza
            text: scheda.mix ? Formati.nBrani(scheda.mix.numero) : ""
            elide: Text.ElideRight
            color: "#99EBEBF5"
            font: Tema.bodySmall
        }
    }
}
