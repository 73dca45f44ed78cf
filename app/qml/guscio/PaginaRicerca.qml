import QtQuick
import Ondalia

// The search page: what the query finds, shown as plain lists for now. On
// the narrow layout it carries its own search field.
Item {
    id: pagina
    required property StatoGuscio stato
    property bool conCampo: false

    RicercaInPagina {
        id: ricerca
        stato: Stato
        inLinea: InLinea
        query: pagina.stato.query
    }
    readonly property var modello: ricerca.modello

    Flickable {
        anchors.fill: parent
        contentHeight: colonna.y + colonna.height + pagina.Spazi.basso
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: colonna
            x: pagina.Spazi.sinistra + 32
            y: pagina.Spazi.alto + 28
            width: Math.max(0, pagina.width - x - pagina.Spazi.destra - 32)
            spacing: 14

            Text {
                width: parent.width
                text: "Cerca"
                color: Tema.testo
                font: Tema.displaySmall
            }
            CampoCerca {
                visible: pagina.conCampo
                width: parent.width
                autofocus: pagina.conCampo
                testo: pagina.stato.testoCampo
                alCambio: (t) => pagina.stato._scegliRicerca(t)
            }

            Column {
                visible: !!pagina.modello && pagina.modello.mostraRecenti
                width: parent.width
                spacing: 10
                Text {
                    text: "RICERCHE RECENTI"
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font: Tema.labelSmall
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: pagina.modello ? pagina.modello.recenti : []
                        Premibile {
                            id: chip
                            required property string modelData
                            forma: Premibile.Capsula
                            width: Math.min(riga.implicitWidth + 28, colonna.width)
                            height: 34
                            azione: () => pagina.stato._scegliRicerca(modelData)
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: Qt.rgba(1, 1, 1, 0.08)
                            }
                            Text {
                                id: riga
                                anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
                                verticalAlignment: Text.AlignVCenter
                                text: chip.modelData
                                elide: Text.ElideRight
                                color: Tema.testo
                                font: Tema.bodyMedium
                            }
                        }
                    }
                }
            }

            Text {
                visible: text !== ""
                width: parent.width
                text: pagina.modello ? pagina.modello.nessunRisultato : ""
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 1, 1, 0.7)
                font: Tema.bodyLarge
            }

            ElencoRisultati {
                width: parent.width
                titolo: "Artisti"
                righe: pagina.modello ? pagina.modello.artisti.map(a => a.nome) : []
            }
            ElencoRisultati {
                width: parent.width
                titolo: "Album"
                righe: pagina.modello ? pagina.modello.album.map(a => a.titolo + " · " + a.artista) : []
            }
            ElencoRisultati {
                width: parent.width
                titolo: "Brani"
                righe: pagina.modello ? pagina.modello.brani.map(b => b.titolo + " · " + b.artista) : []
            }
        }
    }
}
