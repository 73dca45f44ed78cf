import QtQuick
import Ondalia

// The narrow layout's library page: the library's sections, then the
// playlists of the store as a recycled list that follows the store.
Item {
    id: pagina
    required property StatoGuscio stato

    readonly property alias listaPrincipale: lista
    readonly property alias playlist: playlist

    ModelloLibreria {
        id: playlist
        stato: Stato
    }

    function _nuova() {
        MenuBrani.chiediNome(pagina, {}, (nome) => { if (nome !== null) playlist.crea(nome) })
    }

    ListView {
        id: lista
        objectName: "listaLibreria"
        anchors.fill: parent
        leftMargin: pagina.Spazi.sinistra + 20
        rightMargin: pagina.Spazi.destra + 20
        bottomMargin: pagina.Spazi.basso + 24
        readonly property real larghezza: Math.max(0, width - leftMargin - rightMargin)
        boundsBehavior: Flickable.DragAndOvershootBounds
        reuseItems: true
        model: playlist

        readonly property TieniInCima _tieni: TieniInCima { vista: lista }

        header: Column {
            width: lista.larghezza
            topPadding: pagina.Spazi.alto + 28

            Item {
                width: parent.width
                height: 48
                Text {
                    anchors { left: parent.left; right: ingranaggio.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    text: "Libreria"
                    elide: Text.ElideRight
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                BottoneVetro {
                    id: ingranaggio
                    objectName: "impostazioniLibreria"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    diametro: 40
                    icona: "ingranaggio"
                    azione: () => MenuBrani.apriImpostazioni(pagina, null)
                }
            }
            Item { width: 1; height: 12 }
            Repeater {
                model: pagina.stato.vociDellaLibreria
                Column {
                    id: voce
                    required property int index
                    readonly property int indicePagina: index + pagina.stato.primaDellaLibreria
                    width: lista.larghezza
                    Premibile {
                        objectName: "sezione-" + pagina.stato.sezioni[voce.indicePagina].etichetta
                        width: parent.width
                        height: 50
                        raggio: 10
                        scalaPremuto: 0.99
                        azione: () => pagina.stato._vai(voce.indicePagina)
                        Item {
                            anchors.fill: parent
                            Icona {
                                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                                nome: pagina.stato.sezioni[voce.indicePagina].icona
                                dimensione: 22
                                colore: Tema.accento
                            }
                            Text {
                                anchors { left: parent.left; leftMargin: 42; right: freccia.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                text: pagina.stato.sezioni[voce.indicePagina].etichetta
                                elide: Text.ElideRight
                                color: Tema.testo
                                font: Tema.bodyLarge
                            }
                            Icona {
                                id: freccia
                                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                nome: "chevron-destra"
                                dimensione: 16
                                colore: "#4DEBEBF5"
                            }
                        }
                    }
                    Rectangle {
                        visible: voce.index < 7
                        x: 42
                        width: parent.width - 42
                        height: 1
                        color: "#1AFFFFFF"
                    }
                }
            }
            Item {
                width: parent.width
                height: 64
                Text {
                    anchors { left: parent.left; right: piu.left; bottom: parent.bottom; bottomMargin: 10 }
                    text: "Playlist"
                    elide: Text.ElideRight
                    color: Tema.testo
                    font: Tema.headlineSmall
                }
                Premibile {
                    id: piu
                    objectName: "nuovaPlaylist"
                    anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 6 }
                    width: 36
                    height: 36
                    forma: Premibile.Cerchio
                    raggio: 18
                    azione: () => pagina._nuova()
                    Item {
                        Icona {
                            x: 7
                            y: 7
                            nome: "piu"
                            dimensione: 22
                            colore: Tema.accento
                        }
                    }
                }
            }
            Text {
                objectName: "nessunaPlaylist"
                visible: playlist.count === 0
                width: parent.width
                topPadding: 4
                text: "Nessuna playlist: creane una col +."
                wrapMode: Text.Wrap
                color: "#4DEBEBF5"
                font: Tema.bodyMedium
            }
        }

        delegate: Premibile {
            id: riga
            required property string idPlaylist
            required property string titolo
            required property string conteggio
            required property var figure
            objectName: "playlist-" + idPlaylist
            width: lista.larghezza
            height: 68
            raggio: 10
            scalaPremuto: 0.99
            azione: () => pagina.stato._apriPlaylist(riga.idPlaylist)

            Item {
                anchors.fill: parent
                Mosaico {
                    id: mosaico
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    dimensione: 52
                    raggio: 8
                    figure: riga.figure
                }
                Column {
                    anchors { left: mosaico.right; leftMargin: 14; right: parent.right; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        text: riga.titolo
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Tema.testo
                        font: Tema.bodyLarge
                    }
                    Text {
                        width: parent.width
                        text: riga.conteggio
                        elide: Text.ElideRight
                        color: "#99EBEBF5"
                        font: Tema.bodySmall
                    }
                }
            }
        }
    }
}
