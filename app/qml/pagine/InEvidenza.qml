import QtQuick
import Ondalia

// The featured album on the home page: its picture blurred behind, the
// cover, titles and (wide) the play and shuffle buttons. The whole block
// opens the album.
Premibile {
    id: blocco

    property var album
    // Artist and year, as the model writes them.
    property string testo
    property var libreria
    property bool largo: true

    objectName: "inEvidenza"
    height: largo ? 260 : 176
    raggio: 26
    scalaPremuto: 0.99
    azione: () => Aperture.apriAlbum(blocco, blocco.album, blocco.libreria)

    Item {
        anchors.fill: parent

        Rectangle {
            visible: (blocco.leggero & 64) !== 0
            anchors.fill: parent
            radius: blocco.raggio
            color: "#FF1C1C1E"
        }
        FiguraMosaico {
            visible: (blocco.leggero & 64) === 0
            anchors.fill: parent
            figure: [blocco.album ? blocco.album.copertina : ""]
            larghezzaDecodifica: 24
            raggio: blocco.raggio
            cache: CacheFigure
        }
        Rectangle {
            anchors.fill: parent
            radius: blocco.raggio
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#26000000" }
                GradientStop { position: 1; color: "#8C000000" }
            }
        }

        Row {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: blocco.largo ? 28 : 18 }
            spacing: blocco.largo ? 24 : 16

            Copertina {
                id: copertina
                anchors.verticalCenter: parent.verticalCenter
                sorgente: blocco.album ? blocco.album.copertina : ""
                dimensione: blocco.height - (blocco.largo ? 56 : 36)
                raggio: 14
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - copertina.width - parent.spacing)
                spacing: 6
                Text {
                    text: "IN EVIDENZA"
                    color: "#B3FFFFFF"
                    font.family: Tema.labelSmall.family
                    font.pixelSize: Tema.labelSmall.pixelSize
                    font.weight: Tema.labelSmall.weight
                    font.letterSpacing: 0.6
                }
                Text {
                    objectName: "titoloEvidenza"
                    width: parent.width
                    text: blocco.album ? blocco.album.titolo : ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: "white"
                    font: blocco.largo ? Tema.displaySmall : Tema.headlineSmall
                }
                Text {
                    objectName: "testoEvidenza"
                    width: parent.width
                    text: blocco.testo
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "#CCFFFFFF"
                    font: Tema.bodyMedium
                }
                Row {
                    visible: blocco.largo
                    topPadding: 10
                    spacing: 10
                    CapsulaAzione {
                        objectName: "riproduciEvidenza"
                        primario: true
                        icona: "play"
                        testo: "Riproduci"
                        azione: () => Schede.riproduciAlbum(Lettore, blocco.album, false)
                    }
                    CapsulaAzione {
                        objectName: "casualeEvidenza"
                        icona: "mescola"
                        testo: "Casuale"
                        azione: () => Schede.riproduciAlbum(Lettore, blocco.album, true)
                    }
                }
            }
        }
    }
}
