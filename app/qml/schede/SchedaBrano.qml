import QtQuick
import Ondalia

// A track as a card: its picture (own cover, else its album's), title and
// artist. Like a track row, it is dimmed and does nothing while its track
// cannot be played.
Premibile {
    id: scheda

    property var brano
    property real larghezza: 172
    property var tocco: null // what a tap does when the track can play

    // `versione` is part of the expression so that the compiled binding
    // follows it: it advances whenever the archive or the online flag change.
    readonly property bool riproducibile: AzioniBrano.versione >= 0 && brano ? AzioniBrano.riproducibile(brano) : false

    objectName: "brano-" + (brano ? brano.id : "")
    azione: riproducibile ? tocco : null
    opacity: riproducibile ? 1 : 0.38
    width: larghezza
    implicitWidth: larghezza
    implicitHeight: larghezza + 52
    raggio: 12
    sollevaAlPassaggio: true

    Column {
        width: scheda.larghezza

        Copertina {
            sorgente: scheda.brano ? scheda.brano.copertina : ""
            dimensione: scheda.larghezza
            raggio: 12
        }
        Item { width: 1; height: 8 }
        Text {
            width: scheda.larghezza
            text: scheda.brano ? scheda.brano.titolo : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Tema.testo
            font.family: Tema.bodyMedium.family
            font.pixelSize: Tema.bodyMedium.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            width: scheda.larghezza
            text: scheda.brano ? scheda.brano.artista : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "#99EBEBF5"
            font: Tema.bodySmall
        }
    }
}
