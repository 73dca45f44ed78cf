import QtQuick
import Ondalia

// The genre families of the library as coloured tiles, with the line that
// says how many tracks none of them takes.
Item {
    id: pagina

    property var libreria

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property alias listaPrincipale: griglia

    ModelloGeneri {
        id: generi
        libreria: pagina.libreria
    }

    GridView {
        id: griglia
        objectName: "grigliaGeneri"
        anchors.fill: parent
        leftMargin: pagina.Spazi.sinistra + pagina.margine - 8
        onLeftMarginChanged: contentX = -leftMargin
        rightMargin: pagina.Spazi.destra + pagina.margine - 8
        bottomMargin: pagina.Spazi.basso + 24
        readonly property real disponibile: Math.max(1, width - leftMargin - rightMargin)
        // Tiles at most 300 wide, 16 apart (8 inside each cell's edge).
        readonly property var misura: RegolePagine.misuraGriglia(disponibile - 16, 300, 16, true)
        cellWidth: misura.passo
        cellHeight: Math.round(cellWidth * 0.62)
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: generi.famiglie

        readonly property TieniInCima _tieni: TieniInCima { vista: griglia }

        header: Item {
            width: griglia.disponibile
            height: testata.height
            Column {
                id: testata
                x: 8
                width: griglia.disponibile - 16
                topPadding: pagina.Spazi.alto + 28
                bottomPadding: 20
                Text {
                    width: parent.width
                    text: "Generi"
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                Text {
                    objectName: "testoGeneri"
                    width: parent.width
                    topPadding: 4
                    text: generi.testo
                    wrapMode: Text.Wrap
                    color: "#99EBEBF5"
                    font: Tema.bodyMedium
                }
            }
        }

        delegate: Item {
            id: cella
            required property var modelData
            width: griglia.cellWidth
            height: griglia.cellHeight

            Premibile {
                id: tessera
                objectName: "genere-" + cella.modelData.chiave
                anchors { fill: parent; margins: 8 }
                raggio: 18
                scalaPremuto: 0.96
                sollevaAlPassaggio: true
                azione: () => Aperture.apriGenere(cella, cella.modelData, pagina.libreria, pagina.largo)

                Item {
                    anchors.fill: parent
                    clip: true
                    Diagonale {
                        anchors.fill: parent
                        raggio: tessera.raggio
                        da: cella.modelData.colore
                        a: RegolePagine.versoNero(cella.modelData.colore, 0.6)
                    }
                    Text {
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                        text: cella.modelData.nome
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: "white"
                        font.family: Tema.headlineSmall.family
                        font.pixelSize: Tema.headlineSmall.pixelSize
                        font.weight: Font.Bold
                    }
                    Text {
                        anchors { left: parent.left; bottom: parent.bottom; margins: 16 }
                        text: Formati.nBrani(cella.modelData.numero)
                        color: "#CCFFFFFF"
                        font: Tema.bodySmall
                    }
                    Mosaico {
                        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 10; bottomMargin: 8 }
                        dimensione: Math.min(84, tessera.height * 0.5)
                        raggio: 8
                        figure: cella.modelData.figure
                        rotation: 12
                    }
                }
            }
        }
    }
}
