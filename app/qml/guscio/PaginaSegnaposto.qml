import QtQuick
import Ondalia

// A page still to come: its title, clear of the floating parts, and the
// back button when it was opened above another page.
Item {
    id: pagina
    property string titolo
    property bool conIndietro: false
    // What the page will show, once it exists.
    property var album
    property var artista
    property var libreria
    property string chiave

    PulsanteIndietro {
        visible: pagina.conIndietro
        spazi: pagina.Spazi
        margine: 32
    }
    Text {
        x: pagina.Spazi.sinistra + 32
        y: pagina.Spazi.alto + (pagina.conIndietro ? 72 : 28)
        width: Math.max(0, pagina.width - x - pagina.Spazi.destra - 32)
        text: pagina.titolo
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Tema.testo
        font: Tema.displaySmall
    }
}
