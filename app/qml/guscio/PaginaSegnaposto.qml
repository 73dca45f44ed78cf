import QtQuick
import Ondalia

// A section whose page is still to come: its title, clear of the floating
// parts.
Item {
    id: pagina
    property string titolo

    Text {
        x: pagina.Spazi.sinistra + 32
        y: pagina.Spazi.alto + 28
        width: Math.max(0, pagina.width - x - pagina.Spazi.destra - 32)
        text: pagina.titolo
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Tema.testo
        font: Tema.displaySmall
    }
}
