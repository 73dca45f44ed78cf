import QtQuick
import Ondalia

// The wide layout's sidebar: logo, search field, sections, playlists and
// the profile, on a raised glass panel.
Glass {
    id: barra
    required property StatoGuscio stato
    property string nomeMostrato
    property var apriImpostazioni: null
    property var nuovaPlaylist: null

    objectName: "barraLaterale"
    sollevato: true
    fisso: true
    riempimento: "#B8161619"
    raggio: 22
    imbottitura: 12

    PlaylistLaterali {
        id: playlist
        stato: Stato
    }

    Item {
        anchors.fill: parent

        Row {
            id: testata
            anchors { left: parent.left; leftMargin: 6; right: parent.right; top: parent.top; topMargin: 4 }
            spacing: 10
            height: 32

            LogoOndalia {
                anchors.verticalCenter: parent.verticalCenter
                lato: 28
                ombra: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Ondalia"
                color: Tema.testo
                font.family: Tema.titleMedium.family
                font.pixelSize: 18
                font.weight: Font.Bold
            }
        }

        CampoCerca {
            id: campo
            objectName: "campoLaterale"
            anchors { left: parent.left; right: parent.right; top: testata.bottom; topMargin: 14 }
            testo: barra.stato.testoCampo
            alCambio: (t) => barra.stato._cerca(t)
        }

        Flickable {
            id: scorrimento
            anchors { left: parent.left; right: parent.right; top: campo.bottom; topMargin: 12; bottom: profilo.top; bottomMargin: 6 }
            contentHeight: sezioni.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: sezioni
                width: scorrimento.width
                spacing: 10

                SezioneLaterale {
                    Repeater {
                        model: barra.stato.primaDellaLibreria
                        VoceLaterale {
                            required property int index
                            width: parent.width
                            icona: barra.stato.sezioni[index].icona
                            etichetta: barra.stato.sezioni[index].etichetta
                            selezionata: barra.stato.indicePagina === index
                            azione: () => barra.stato._vai(index)
                        }
                    }
                }
                SezioneLaterale {
                    titolo: "Libreria"
                    Repeater {
                        model: barra.stato.vociDellaLibreria
                        VoceLaterale {
                            required property int index
                            readonly property int pagina: index + barra.stato.primaDellaLibreria
                            width: parent.width
                            icona: barra.stato.sezioni[pagina].icona
                            etichetta: barra.stato.sezioni[pagina].etichetta
                            selezionata: barra.stato.indicePagina === pagina
                            azione: () => barra.stato._vai(pagina)
                        }
                    }
                }
                SezioneLaterale {
                    titolo: "Playlist"
                    Repeater {
                        model: playlist.voci
                        VoceLaterale {
                            required property var modelData
                            objectName: "playlist-" + modelData.id
                            width: parent.width
                            icona: "playlist"
                            immagine: modelData.immagine
                            etichetta: modelData.titolo
                            selezionata: barra.stato.playlistAperta === modelData.id
                            azione: () => barra.stato._apriPlaylist(modelData.id)
                        }
                    }
                    VoceLaterale {
                        width: parent.width
                        icona: "piu"
                        etichetta: "Nuova playlist"
                        attenuata: true
                        azione: barra.nuovaPlaylist
                    }
                }
            }
        }

        ProfiloLaterale {
            id: profilo
            objectName: "profilo"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            stato: barra.stato
            nome: barra.nomeMostrato
            apriImpostazioni: barra.apriImpostazioni
        }
    }
}
