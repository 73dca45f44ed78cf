pragma ComponentBehavior: Bound
import QtQuick
import Ondalia

// "Ascolti": the statistics and the history as the server has them when the
// page opens. ModelloAscolti says what shows.
Item {
    id: pagina

    property var libreria

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property alias listaPrincipale: scorrimento
    readonly property alias modello: modello

    readonly property color grigio: "#99EBEBF5"
    readonly property color tenue: "#4DEBEBF5"

    ModelloAscolti {
        id: modello
        libreria: pagina.libreria
        stato: Stato
        inLinea: InLinea
    }
    Component.onCompleted: modello.carica()

    function svuota() {
        MenuBrani.conferma(pagina, modello.titoloSvuota(), modello.testoSvuota(), "Svuota", { distruttiva: true },
                           (si) => { if (si) modello.svuota() })
    }

    // Hours and minutes with every digit in a cell of one width.
    component Ora: Row {
        id: ora
        property string testo
        Repeater {
            model: ora.testo.split("")
            Text {
                required property string modelData
                width: modelData === ":" ? cifre.advanceWidth / 2 + 2 : cifre.advanceWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                color: pagina.grigio
                font: Tema.bodySmall
            }
        }
        TextMetrics {
            id: cifre
            font: Tema.bodySmall
            text: "0"
        }
    }

    Flickable {
        id: scorrimento
        objectName: "scorrimentoAscolti"
        anchors.fill: parent
        contentHeight: colonna.height
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: colonna
            x: pagina.Spazi.sinistra + pagina.margine
            width: Math.max(0, scorrimento.width - x - pagina.Spazi.destra - pagina.margine)
            topPadding: pagina.Spazi.alto + 28
            bottomPadding: pagina.Spazi.basso + 24
            spacing: 24

            Item {
                width: parent.width
                height: Math.max(titolo.implicitHeight, svuota.implicitHeight)
                Text {
                    id: titolo
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    text: "Ascolti"
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                CapsulaAzione {
                    id: svuota
                    objectName: "svuota"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: modello.conSvuota
                    icona: "cestino"
                    testo: "Svuota"
                    azione: () => pagina.svuota()
                }
            }

            Text {
                objectName: "messaggio"
                visible: modello.messaggio !== ""
                width: parent.width
                text: modello.messaggio
                wrapMode: Text.WordWrap
                color: pagina.grigio
                font: Tema.bodyLarge
            }

            IndicatoreAttivita {
                objectName: "attesa"
                visible: modello.messaggio === "" && !modello.pronto
                width: 36
                height: 36
            }

            Column {
                objectName: "contenuto"
                visible: modello.messaggio === "" && modello.pronto
                width: parent.width
                spacing: 28

                Glass {
                    objectName: "totali"
                    width: parent.width
                    height: cifreTotali.implicitHeight + 40
                    raggio: 18
                    Row {
                        id: cifreTotali
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                        Repeater {
                            model: modello.totali
                            Column {
                                required property var modelData
                                width: cifreTotali.width / 3
                                spacing: 2
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: parent.modelData.valore
                                    color: Tema.accento
                                    font.family: Tema.headlineSmall.family
                                    font.pixelSize: pagina.largo ? 30 : 24
                                    font.weight: Font.Bold
                                }
                                Text {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: parent.modelData.didascalia
                                    color: pagina.grigio
                                    font: Tema.bodySmall
                                }
                            }
                        }
                    }
                }

                Column {
                    id: classifica
                    objectName: "braniTop"
                    width: parent.width
                    spacing: 8
                    visible: modello.braniTop.length > 0
                    TitoloSezione {
                        width: parent.width
                        testo: "I brani che ascolti di più"
                    }
                    Repeater {
                        model: modello.braniTop
                        Item {
                            id: voceTop
                            required property var modelData
                            required property int index
                            x: -10
                            width: classifica.width + 20
                            height: rigaTop.height
                            Text {
                                id: posizione
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                width: 30
                                horizontalAlignment: Text.AlignHCenter
                                text: voceTop.modelData.posizione
                                color: pagina.grigio
                                font: Tema.bodyMedium
                            }
                            RigaBrano {
                                id: rigaTop
                                anchors { left: posizione.right; right: conta.left; rightMargin: 6 }
                                brano: voceTop.modelData.brano
                                lista: modello.elencoTop
                                indice: voceTop.index
                                conCopertina: true
                            }
                            Text {
                                id: conta
                                anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                                text: voceTop.modelData.ascolti
                                color: pagina.grigio
                                font: Tema.bodySmall
                            }
                        }
                    }
                }

                Column {
                    objectName: "artistiTop"
                    width: parent.width
                    spacing: 12
                    visible: modello.artistiTop.length > 0
                    TitoloSezione {
                        width: parent.width
                        testo: "Artisti che ascolti di più"
                    }
                    ListView {
                        id: filaArtisti
                        width: parent.width
                        height: 96 + 10 + 40
                        orientation: ListView.Horizontal
                        spacing: 16
                        clip: true
                        model: modello.artistiTop
                        delegate: Column {
                            id: cella
                            required property var modelData
                            width: 96
                            spacing: 4
                            CerchioArtista {
                                visible: cella.modelData.artista.valido
                                artista: cella.modelData.artista
                                diametro: 96
                                azione: () => Aperture.apriArtista(pagina, cella.modelData.artista, pagina.libreria)
                            }
                            Text {
                                visible: cella.modelData.artista.valido
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cella.modelData.testo
                                color: pagina.grigio
                                font: Tema.bodySmall
                            }
                        }
                    }
                }

                Column {
                    id: cronologia
                    objectName: "cronologia"
                    width: parent.width
                    spacing: 10
                    TitoloSezione {
                        width: parent.width
                        testo: "Cronologia"
                    }
                    Text {
                        objectName: "cronologiaVuota"
                        visible: modello.gruppi.length === 0
                        width: parent.width
                        text: "Nessun ascolto registrato. Qui compare tutto quello che ascolti, giorno per giorno."
                        wrapMode: Text.WordWrap
                        color: pagina.tenue
                        font: Tema.bodyMedium
                    }
                    Repeater {
                        model: modello.gruppi
                        Column {
                            id: gruppo
                            required property var modelData
                            objectName: "giorno-" + modelData.etichetta
                            width: cronologia.width
                            spacing: 2
                            Item {
                                width: parent.width
                                height: etichetta.implicitHeight + 14
                                Text {
                                    id: etichetta
                                    anchors { left: parent.left; bottom: parent.bottom; bottomMargin: 4 }
                                    text: gruppo.modelData.etichetta
                                    color: Tema.testo
                                    font: Tema.titleMedium
                                }
                                Text {
                                    anchors { right: parent.right; baseline: etichetta.baseline }
                                    text: gruppo.modelData.conteggio
                                    color: pagina.grigio
                                    font: Tema.bodySmall
                                }
                            }
                            Repeater {
                                model: gruppo.modelData.righe
                                Item {
                                    id: voce
                                    required property var modelData
                                    width: gruppo.width
                                    height: rigaGiorno.height
                                    Ora {
                                        id: ora
                                        anchors.verticalCenter: parent.verticalCenter
                                        testo: voce.modelData.ora
                                    }
                                    RigaBrano {
                                        id: rigaGiorno
                                        anchors { left: ora.right; leftMargin: 4; right: parent.right; rightMargin: -10 }
                                        brano: voce.modelData.brano
                                        lista: gruppo.modelData.elenco
                                        indice: voce.modelData.indice
                                        conCopertina: true
                                    }
                                }
                            }
                        }
                    }
                    CapsulaAzione {
                        objectName: "mostraAltro"
                        visible: modello.mostraAltro
                        icona: "chevron-giu"
                        testo: "Mostra altro"
                        azione: () => modello.altriGiorni()
                    }
                }
            }
        }
    }
}
