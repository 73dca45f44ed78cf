import QtQuick
import Ondalia

// The narrow layout's library page until its own arrives: the way to the
// library's sections and to the playlists.
Item {
    id: pagina
    required property StatoGuscio stato

    PlaylistLaterali {
        id: playlist
        stato: Stato
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonna.y + colonna.height + pagina.Spazi.basso
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: colonna
            x: pagina.Spazi.sinistra + 20
            y: pagina.Spazi.alto + 28
            width: Math.max(0, pagina.width - x - pagina.Spazi.destra - 20)
            spacing: 2

            Text {
                width: parent.width
                text: "Libreria"
                elide: Text.ElideRight
                color: Tema.testo
                font: Tema.displaySmall
                bottomPadding: 16
            }
            Repeater {
                model: 8
                VoceLaterale {
                    required property int index
                    readonly property int indicePagina: index + 3
                    width: colonna.width
                    icona: pagina.stato.sezioni[indicePagina].icona
                    etichetta: pagina.stato.sezioni[indicePagina].etichetta
                    azione: () => pagina.stato._vai(indicePagina)
                }
            }
            Item { width: 1; height: 16 }
            Repeater {
                model: playlist.voci
                VoceLaterale {
                    required property var modelData
                    width: colonna.width
                    icona: "playlist"
                    immagine: modelData.immagine
                    etichetta: modelData.titolo
                    azione: () => pagina.stato._apriPlaylist(modelData.id)
                }
            }
        }
    }
}
