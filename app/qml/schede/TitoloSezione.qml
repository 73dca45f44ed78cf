import QtQuick
import Ondalia

// A section heading: text on an inert surface, never a focus stop.
Premibile {
    id: titolo

    property string testo

    implicitHeight: etichetta.implicitHeight
    activeFocusOnTab: false

    Text {
        id: etichetta
        width: titolo.width
        text: titolo.testo
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Tema.testo
        font: Tema.headlineSmall
    }
}
