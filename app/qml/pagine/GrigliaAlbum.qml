import QtQuick
import Ondalia

// An album grid in the standard frame: title, optional subtitle, actions
// and empty-list text above a recycled grid of album cards. By default it
// shows every album of the library by title.
Item {
    id: pagina

    property var libreria
    property string titolo
    property string sottotitolo
    property Component azioni: null
    property string testoVuoto
    // Which albums of the library, unless a model is given.
    property int scelta: ModelloAlbum.Tutti
    property ModelloAlbum modello: propri

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property alias listaPrincipale: griglia
    readonly property alias griglia: griglia

    ModelloAlbum {
        id: propri
        libreria: pagina.libreria
        scelta: pagina.scelta
    }

    // A list of rows, each a few cards: its rows are recycled.
    ListView {
        id: griglia
        objectName: "grigliaAlbum"
        anchors.fill: parent
        leftMargin: pagina.Spazi.sinistra + pagina.margine - 8
        rightMargin: pagina.Spazi.destra + pagina.margine - 8
        bottomMargin: pagina.Spazi.basso + 24
        // A list keeps its horizontal origin when the margin changes.
        onLeftMarginChanged: contentX = -leftMargin
        readonly property real disponibile: Math.max(1, width - leftMargin - rightMargin)
        // Cards about 180 (wide) or 150 (narrow), 16 apart (8 inside each cell's edge).
        readonly property var misura: RegolePagine.misuraGriglia(disponibile - 16, pagina.largo ? 180 : 150, 16, false)
        readonly property real cellWidth: misura.passo
        // Cards at whole pixels: a picture at a fractional size is drawn
        // scaled, which costs the software renderer about a millisecond a frame.
        readonly property real cellHeight: Math.round(cellWidth - 16 + 52 + 20)
        reuseItems: true
        cacheBuffer: cellHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: RigheGriglia {
            sorgente: pagina.modello
            colonne: griglia.misura.colonne
            ruolo: "album"
        }

        readonly property TieniInCima _tieni: TieniInCima { vista: griglia }

        header: Item {
            width: griglia.disponibile
            height: testata.height
            Column {
                width: griglia.disponibile
                id: testata
                x: 8
                topPadding: pagina.Spazi.alto + 28
                bottomPadding: 20
                spacing: 6

                Text {
                    objectName: "titoloGriglia"
                    width: parent.width - 16
                    text: pagina.titolo
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                Text {
                    objectName: "sottotitoloGriglia"
                    visible: pagina.sottotitolo !== ""
                    width: parent.width - 16
                    text: pagina.sottotitolo
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: "#99EBEBF5"
                    font: Tema.bodyMedium
                }
                Item {
                    visible: pagina.azioni !== null
                    width: parent.width - 16
                    height: azioni.height + 8
                    Loader {
                        id: azioni
                        y: 8
                        active: pagina.azioni !== null
                        sourceComponent: pagina.azioni
                    }
                }
                Text {
                    objectName: "testoVuoto"
                    visible: pagina.testoVuoto !== "" && pagina.modello.count === 0
                    width: parent.width - 16
                    topPadding: 12
                    text: pagina.testoVuoto
                    wrapMode: Text.Wrap
                    color: "#99EBEBF5"
                    font: Tema.bodyMedium
                }
            }
        }

        delegate: Item {
            id: riga
            required property int index
            required property var voci
            width: griglia.disponibile
            height: griglia.cellHeight
            Repeater {
                model: griglia.misura.colonne
                Item {
                    id: cella
                    required property int index
                    readonly property var album: index < riga.voci.length ? riga.voci[index] : null
                    x: Math.round(index * griglia.cellWidth)
                    width: griglia.cellWidth
                    height: griglia.cellHeight
                    visible: album !== null
                    SchedaAlbum {
                        x: 8
                        album: cella.album
                        larghezza: Math.floor(griglia.cellWidth - 16)
                        azione: () => Aperture.apriAlbum(cella, cella.album, pagina.modello.libreria)
                    }
                }
            }
        }
    }
}
