import QtQuick
import Ondalia

// An album over its own blurred cover: cover, title, artist, the info line
// and the actions, then its numbered tracks and the footer.
Item {
    id: pagina

    property var album
    property var libreria

    readonly property alias listaPrincipale: vista
    readonly property alias dati: dati
    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20

    DatiAlbum {
        id: dati
        album: pagina.album
        libreria: pagina.libreria
    }

    // The backdrop stays while the page scrolls over it. It ends in black;
    // the black fades out below it, so no edge shows against the window's
    // lighter background.
    Rectangle {
        y: 520
        width: parent.width
        height: 140
        gradient: Gradient {
            GradientStop { position: 0; color: "black" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Item {
        width: parent.width
        height: 520
        clip: true
        Figura {
            anchors.fill: parent
            sorgente: pagina.album ? pagina.album.copertina : ""
            dimensione: 16
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#73000000" }
                GradientStop { position: 1; color: "black" }
            }
        }
    }

    ListView {
        id: vista
        objectName: "lista"
        anchors.fill: parent
        model: dati.elenco
        reuseItems: true
        boundsBehavior: Flickable.DragAndOvershootBounds

        // As on the list pages: the list stays at its top while the page opens.
        property bool inApertura: true
        Timer { running: true; interval: 500; onTriggered: vista.inApertura = false }

        header: Item {
            id: testata
            readonly property real sinistra: pagina.Spazi.sinistra + pagina.margine
            width: vista.width
            height: blocco.y + blocco.height + 28
            onHeightChanged: if (vista.inApertura) Qt.callLater(vista.positionViewAtBeginning)

            Item {
                id: blocco
                x: testata.sinistra
                y: pagina.Spazi.alto + 72
                width: Math.max(0, vista.width - testata.sinistra - pagina.Spazi.destra - pagina.margine)
                height: pagina.largo ? Math.max(copertina.height, colonna.height) : copertina.height + 20 + colonna.height

                Copertina {
                    id: copertina
                    objectName: "copertina"
                    x: pagina.largo ? 0 : (parent.width - width) / 2
                    y: pagina.largo ? parent.height - height : 0
                    dimensione: pagina.largo ? 232 : 220
                    raggio: 12
                    ombra: true
                    sorgente: pagina.album ? pagina.album.copertina : ""
                }

                Column {
                    id: colonna
                    x: pagina.largo ? copertina.width + 28 : 0
                    y: pagina.largo ? parent.height - height : copertina.height + 20
                    width: parent.width - x
                    readonly property int allineamento: pagina.largo ? Text.AlignLeft : Text.AlignHCenter

                    Text {
                        objectName: "titolo"
                        width: parent.width
                        text: pagina.album ? pagina.album.titolo : ""
                        color: Tema.testo
                        font.family: Tema.headlineSmall.family
                        font.weight: Tema.headlineSmall.weight
                        font.pixelSize: pagina.largo ? 30 : 22
                        horizontalAlignment: colonna.allineamento
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    Item { width: 1; height: 4 }
                    Premibile {
                        id: artista
                        objectName: "artista"
                        x: pagina.largo ? 0 : (parent.width - width) / 2
                        width: Math.min(parent.width, nomeArtista.implicitWidth)
                        height: nomeArtista.implicitHeight
                        scalaPremuto: 0.96
                        raggio: 6
                        azione: dati.artista.valido
                            ? () => Aperture.apriArtista(pagina, dati.artista, pagina.libreria) : null
                        Text {
                            id: nomeArtista
                            width: parent.width
                            text: pagina.album ? pagina.album.artista : ""
                            color: Tema.accento
                            font.family: Tema.titleMedium.family
                            font.pixelSize: Tema.titleMedium.pixelSize
                            font.weight: 500
                            elide: Text.ElideRight
                        }
                    }
                    Item { width: 1; height: 4 }
                    Text {
                        objectName: "info"
                        width: parent.width
                        text: dati.info
                        color: "#99EBEBF5"
                        font: Tema.bodySmall
                        horizontalAlignment: colonna.allineamento
                    }
                    Item { width: 1; height: 18 }
                    Row {
                        x: pagina.largo ? 0 : (parent.width - width) / 2
                        spacing: 10
                        CapsulaAzione {
                            objectName: "riproduci"
                            primario: true
                            autofocus: Piattaforma.tv
                            icona: "play"
                            testo: "Riproduci"
                            azione: dati.elenco.count > 0 ? () => Elenchi.riproduci(dati.elenco, 0, false) : null
                        }
                        CapsulaAzione {
                            objectName: "casuale"
                            icona: "mescola"
                            testo: "Casuale"
                            azione: dati.elenco.count > 0 ? () => Elenchi.riproduci(dati.elenco, 0, true) : null
                        }
                        PulsanteScarica {
                            objectName: "scarica"
                            anchors.verticalCenter: parent.verticalCenter
                            elenco: dati.elenco
                        }
                    }
                }
            }
        }

        delegate: RigaBrano {
            required property var model
            required property int index
            objectName: "riga" + index
            x: pagina.margine - 10 + pagina.Spazi.sinistra
            width: Math.max(0, vista.width - pagina.Spazi.sinistra - pagina.Spazi.destra - 2 * (pagina.margine - 10))
            brano: Elenchi.copia(model.brano)
            lista: dati.elenco
            indice: index
        }

        footer: Item {
            width: vista.width
            height: piede.y + piede.height + pagina.Spazi.basso + 24
            Text {
                id: piede
                objectName: "piede"
                x: pagina.Spazi.sinistra + pagina.margine
                y: 18
                width: Math.max(0, vista.width - x - pagina.Spazi.destra - pagina.margine)
                text: dati.piede
                color: "#99EBEBF5"
                font: Tema.bodySmall
                lineHeight: 1.5
                wrapMode: Text.Wrap
            }
        }
    }

    PulsanteIndietro {
        spazi: pagina.Spazi
        margine: pagina.margine
    }
}
