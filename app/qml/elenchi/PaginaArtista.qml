import QtQuick
import Ondalia

// An artist: the picture as a header with the name and a play button, the
// first tracks ("Brani popolari"), then the albums in a row of cards.
Item {
    id: pagina

    property var artista
    property var libreria

    readonly property alias listaPrincipale: vista
    readonly property alias dati: dati
    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20

    DatiArtista {
        id: dati
        artista: pagina.artista
        libreria: pagina.libreria
    }

    Flickable {
        id: vista
        objectName: "lista"
        anchors.fill: parent
        contentWidth: width
        contentHeight: colonna.height
        boundsBehavior: Flickable.DragAndOvershootBounds

        // The header ends in black; the black fades out below it, so no edge
        // shows against the window's lighter background.
        Rectangle {
            y: testata.height
            width: colonna.width
            height: 140
            gradient: Gradient {
                GradientStop { position: 0; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Column {
            id: colonna
            width: vista.width

            Item {
                id: testata
                objectName: "testata"
                width: parent.width
                height: pagina.largo ? 380 : 320
                clip: true

                Figura {
                    anchors.fill: parent
                    sorgente: pagina.artista ? pagina.artista.copertina : ""
                    dimensione: 24
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 0.55; color: "#33000000" }
                        GradientStop { position: 1; color: "black" }
                    }
                }
                Item {
                    x: pagina.Spazi.sinistra + pagina.margine
                    width: Math.max(0, parent.width - x - pagina.margine)
                    height: Math.max(cerchio.height, nome.height, suona.height)
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 20

                    CerchioArtista {
                        id: cerchio
                        anchors.bottom: parent.bottom
                        artista: pagina.artista
                        diametro: pagina.largo ? 132 : 96
                        conNome: false
                    }
                    Text {
                        id: nome
                        objectName: "nome"
                        x: cerchio.width + (pagina.largo ? 24 : 16)
                        width: Math.max(0, parent.width - x - suona.width - 16)
                        anchors.bottom: parent.bottom
                        text: pagina.artista ? pagina.artista.nome : ""
                        color: Tema.testo
                        font.family: Tema.displaySmall.family
                        font.weight: Tema.displaySmall.weight
                        font.pixelSize: pagina.largo ? 48 : 32
                        font.letterSpacing: -1.4
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    BottoneVetro {
                        id: suona
                        objectName: "suona"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        diametro: 52
                        icona: "play"
                        azione: dati.elenco.count > 0 ? () => Elenchi.riproduci(dati.elenco, 0, false) : null
                    }
                }
            }

            Item { width: 1; height: 12 }
            Intestazione { testo: "Brani popolari" }
            Item { width: 1; height: 8 }
            Repeater {
                model: dati.numeroPopolari
                RigaBrano {
                    required property int index
                    objectName: "popolare" + index
                    x: pagina.Spazi.sinistra + pagina.margine - 10
                    width: Math.max(0, colonna.width - pagina.Spazi.sinistra - pagina.Spazi.destra - 2 * (pagina.margine - 10))
                    conCopertina: true
                    brano: dati.elenco.brano(index)
                    lista: dati.elenco
                    indice: index
                }
            }

            Item { width: 1; height: 28; visible: dati.album.length > 0 }
            Intestazione { testo: "Album"; visible: dati.album.length > 0 }
            Item { width: 1; height: 12; visible: dati.album.length > 0 }
            ListView {
                id: fila
                objectName: "album"
                visible: dati.album.length > 0
                x: pagina.Spazi.sinistra
                width: Math.max(0, colonna.width - x)
                height: 224
                orientation: ListView.Horizontal
                spacing: 16
                leftMargin: pagina.margine
                rightMargin: pagina.margine
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                model: dati.album
                delegate: SchedaAlbum {
                    required property var modelData
                    album: modelData
                    larghezza: 172
                    azione: () => Aperture.apriAlbum(pagina, modelData, pagina.libreria)
                }
            }
            Item { width: 1; height: pagina.Spazi.basso + 24 }
        }
    }

    component Intestazione: TitoloSezione {
        x: pagina.Spazi.sinistra + pagina.margine
        width: Math.max(0, colonna.width - x - pagina.margine)
    }

    PulsanteIndietro {
        spazi: pagina.Spazi
        margine: pagina.margine
    }
}
