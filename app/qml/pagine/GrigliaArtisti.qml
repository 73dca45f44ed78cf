import QtQuick
import Ondalia

// Every artist of the library by name, as circles with names in a
// recycled grid.
Item {
    id: pagina

    property var libreria

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property alias listaPrincipale: griglia

    ModelloArtisti {
        id: artisti
        libreria: pagina.libreria
    }

    // A list of rows, each a few circles: its rows are recycled.
    ListView {
        id: griglia
        objectName: "grigliaArtisti"
        anchors.fill: parent
        leftMargin: pagina.Spazi.sinistra + pagina.margine
        rightMargin: pagina.Spazi.destra + pagina.margine
        bottomMargin: pagina.Spazi.basso + 24
        // A list keeps its horizontal origin when the margin changes.
        onLeftMarginChanged: contentX = -leftMargin
        readonly property real disponibile: Math.max(1, width - leftMargin - rightMargin)
        // Cells at most 170 wide; the circle leaves its own margin inside.
        readonly property var misura: RegolePagine.misuraGriglia(disponibile, 170, 0, true)
        readonly property real cellWidth: misura.passo
        // Cards at whole pixels: a picture at a fractional size is drawn
        // scaled, which costs the software renderer about a millisecond a frame.
        readonly property real cellHeight: Math.round(cellWidth - 24 + 40)
        reuseItems: true
        cacheBuffer: cellHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: RigheGriglia {
            sorgente: artisti
            colonne: griglia.misura.colonne
            ruolo: "artista"
        }

        readonly property TieniInCima _tieni: TieniInCima { vista: griglia }

        header: Text {
            width: griglia.disponibile
            topPadding: pagina.Spazi.alto + 28
            bottomPadding: 20
            text: "Artisti"
            color: Tema.testo
            font: Tema.displaySmall
        }

        delegate: Item {
            id: riga
            required property var voci
            width: griglia.disponibile
            height: griglia.cellHeight
            Repeater {
                model: griglia.misura.colonne
                Item {
                    id: cella
                    required property int index
                    readonly property var artista: index < riga.voci.length ? riga.voci[index] : null
                    x: Math.round(index * griglia.cellWidth)
                    width: griglia.cellWidth
                    height: griglia.cellHeight
                    visible: artista !== null
                    CerchioArtista {
                        x: Math.round((griglia.cellWidth - diametro) / 2)
                        artista: cella.artista
                        diametro: Math.floor(griglia.cellWidth - 24)
                        azione: () => Aperture.apriArtista(cella, cella.artista, pagina.libreria)
                    }
                }
            }
        }
    }
}
