import QtQuick
import Ondalia

// An album as a card: cover, title and artist. Hovering shows a play
// button on the cover that plays the album without opening it.
Premibile {
    id: scheda

    property var album
    property real larghezza: 172

    objectName: "album-" + (album ? album.titolo : "")
    width: larghezza
    implicitWidth: larghezza
    implicitHeight: larghezza + 52
    raggio: 12
    sollevaAlPassaggio: true

    // Also while the pointer is over the play button itself.
    HoverHandler { id: passaggio }

    Column {
        width: scheda.larghezza
        spacing: 0

        Copertina {
            id: copertina
            sorgente: scheda.album ? scheda.album.copertina : ""
            dimensione: scheda.larghezza
            raggio: 12

            // Made only while the pointer is over the card or it fades out:
            // a grid of hundreds of cards carries no hidden buttons.
            Loader {
                id: suona
                readonly property bool mostrato: passaggio.hovered
                anchors { right: parent.right; bottom: parent.bottom; rightMargin: 10 }
                anchors.bottomMargin: mostrato ? 10 : 2
                active: mostrato || opacity > 0
                opacity: mostrato ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
                Behavior on anchors.bottomMargin { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
                sourceComponent: BottoneVetro {
                    objectName: "suonaAlbum"
                    diametro: 40
                    icona: "play"
                    azione: suona.mostrato ? () => Schede.riproduciAlbum(Lettore, scheda.album, false) : null
                }
            }
        }
        Item { width: 1; height: 8 }
        Text {
            width: scheda.larghezza
            text: scheda.album ? scheda.album.titolo : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Tema.testo
            font.family: Tema.bodyMedium.family
            font.pixelSize: Tema.bodyMedium.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            width: scheda.larghezza
            text: scheda.album ? scheda.album.artista : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#99EBEBF5"
            font: Tema.bodySmall
        }
    }
}
