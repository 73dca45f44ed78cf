import QtQuick
import Ondalia

// The search page: the recent searches while there is nothing to look for,
// then the online-search chip, the artists and albums that match as
// horizontal rows and the ranked tracks as track rows, each playing the
// results from itself. What shows and every text but the headings are
// ModelloRicerca's. On the narrow layout it carries its own search field.
Item {
    id: pagina
    required property StatoGuscio stato
    property bool conCampo: false

    objectName: "paginaRicerca"

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property real carta: largo ? 172 : 148
    readonly property real diametro: largo ? 132 : 108

    RicercaInPagina {
        id: ricerca
        stato: Stato
        inLinea: InLinea
        query: pagina.stato.query
    }
    readonly property var modello: ricerca.modello

    // A new query shows its results from the top, the header included.
    Connections {
        target: pagina.modello
        function onQueryCambiata() { Qt.callLater(vista.inCima) }
    }

    // Title and field stay in place: in the list the field would lose the
    // focus to the row the list makes current when results arrive.
    Column {
        id: cima
        x: pagina.Spazi.sinistra + pagina.margine
        y: pagina.Spazi.alto + 28
        width: Math.max(0, pagina.width - x - pagina.Spazi.destra - pagina.margine)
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
    }

    ListView {
        id: vista
        objectName: "risultatiRicerca"
        anchors { fill: parent; topMargin: cima.y + cima.height + 6 }
        clip: true
        model: pagina.modello ? pagina.modello.elencoBrani : null
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        // No current row: the list would scroll the header away to show it.
        currentIndex: -1
        highlightFollowsCurrentItem: false

        function inCima() { contentY = originY }

        header: Column {
            id: testata
            width: vista.width
            topPadding: 8
            bottomPadding: 8
            // The list keeps its first row in place when the sections above it
            // come and go: a new result starts from the top instead.
            onHeightChanged: Qt.callLater(vista.inCima)

            Column {
                x: pagina.Spazi.sinistra + pagina.margine
                width: Math.max(0, testata.width - x - pagina.Spazi.destra - pagina.margine)
                spacing: 14

                Column {
                    objectName: "ricercheRecenti"
                    visible: !!pagina.modello && pagina.modello.mostraRecenti
                    width: parent.width
                    topPadding: 6
                    spacing: 10
                    Text {
                        text: "RICERCHE RECENTI"
                        color: "#99EBEBF5"
                        font.family: Tema.labelSmall.family
                        font.pixelSize: Tema.labelSmall.pixelSize
                        font.weight: Tema.labelSmall.weight
                        font.letterSpacing: 0.6
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: pagina.modello ? pagina.modello.recenti : []
                            ChipRicerca {
                                id: recente
                                required property string modelData
                                objectName: "recente-" + modelData
                                icona: "orologio"
                                testo: modelData
                                larghezzaMassima: testata.width
                                azione: () => pagina.stato._scegliRicerca(recente.modelData)
                            }
                        }
                    }
                }

                Text {
                    objectName: "nessunRisultato"
                    visible: text !== ""
                    width: parent.width
                    text: pagina.modello ? pagina.modello.nessunRisultato : ""
                    wrapMode: Text.Wrap
                    color: "#B3EBEBF5"
                    font: Tema.bodyLarge
                }

                ChipRicerca {
                    objectName: "cercaOnline"
                    visible: !!pagina.modello && pagina.modello.mostraOnline
                    icona: "scarica-nuvola"
                    testo: pagina.modello ? pagina.modello.testoOnline : ""
                    evidenziato: !!pagina.modello && pagina.modello.onlineEvidenziato
                    larghezzaMassima: parent.width
                    azione: () => MenuBrani.cercaCanzone(pagina, pagina.stato.query)
                }
            }

            Fila {
                objectName: "artistiTrovati"
                visible: !!pagina.modello && pagina.modello.mostraArtisti
                width: testata.width
                topPadding: 28
                titolo: "Artisti"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.diametro + 32
                modello: pagina.modello ? pagina.modello.artisti : []
                delegato: CerchioArtista {
                    id: cerchio
                    required property var modelData
                    artista: modelData
                    diametro: pagina.diametro
                    azione: () => Aperture.apriArtista(cerchio, cerchio.modelData, Stato.libreria)
                }
            }
            Fila {
                objectName: "albumTrovati"
                visible: !!pagina.modello && pagina.modello.mostraAlbum
                width: testata.width
                topPadding: 28
                titolo: "Album"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 52
                modello: pagina.modello ? pagina.modello.album : []
                delegato: SchedaAlbum {
                    id: scheda
                    required property var modelData
                    album: modelData
                    larghezza: pagina.carta
                    azione: () => Aperture.apriAlbum(scheda, scheda.modelData, Stato.libreria)
                }
            }
            Column {
                visible: !!pagina.modello && pagina.modello.mostraBrani
                x: pagina.Spazi.sinistra + pagina.margine
                width: Math.max(0, testata.width - x - pagina.Spazi.destra - pagina.margine)
                topPadding: 28
                bottomPadding: 8
                TitoloSezione {
                    width: parent.width
                    testo: "Brani"
                }
            }
        }

        delegate: RigaBrano {
            required property var model
            required property int index
            objectName: "riga" + index
            brano: Elenchi.copia(model.brano)
            x: pagina.Spazi.sinistra + pagina.margine - 10
            width: Math.max(0, vista.width - pagina.Spazi.sinistra - pagina.Spazi.destra - 2 * (pagina.margine - 10))
            conCopertina: true
            lista: pagina.modello ? pagina.modello.elencoBrani : null
            indice: index
        }

        footer: Item {
            width: vista.width
            height: pagina.Spazi.basso + 24
        }
    }
}
