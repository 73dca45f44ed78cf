import QtQuick
import Ondalia

// The home page: greeting, the featured album and the rows of the library,
// all computed by ModelloHome.
Item {
    id: pagina

    property var libreria
    property alias modello: home

    objectName: "home"

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property real carta: largo ? 172 : 148
    readonly property alias listaPrincipale: scorrimento

    ModelloHome {
        id: home
        libreria: pagina.libreria
        stato: Stato
    }

    Component {
        id: cartaAlbum
        SchedaAlbum {
            id: carta
            required property var modelData
            album: modelData
            larghezza: pagina.carta
            azione: () => Aperture.apriAlbum(carta, carta.modelData, pagina.libreria)
        }
    }

    Flickable {
        id: scorrimento
        objectName: "scorrimentoHome"
        anchors.fill: parent
        contentHeight: colonna.height
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: colonna
            width: scorrimento.width
            topPadding: pagina.Spazi.alto + 28
            bottomPadding: pagina.Spazi.basso + 24

            Column {
                x: pagina.Spazi.sinistra + pagina.margine
                width: Math.max(0, colonna.width - x - pagina.Spazi.destra - pagina.margine)
                Text {
                    objectName: "saluto"
                    text: home.saluto.toUpperCase()
                    color: "#99EBEBF5"
                    font.family: Tema.labelSmall.family
                    font.pixelSize: Tema.labelSmall.pixelSize
                    font.weight: Tema.labelSmall.weight
                    font.letterSpacing: 0.6
                }
                Text {
                    topPadding: 2
                    text: "Ascolta ora"
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                Item { width: 1; height: 20 }
                InEvidenza {
                    visible: home.inEvidenza.valido
                    width: parent.width
                    album: home.inEvidenza
                    testo: home.testoEvidenza
                    libreria: pagina.libreria
                    largo: pagina.largo
                }
                Text {
                    objectName: "libreriaVuota"
                    visible: !home.inEvidenza.valido
                    width: parent.width
                    text: "La libreria è vuota: quando il server avrà dei brani li troverai qui."
                    wrapMode: Text.Wrap
                    color: "#99EBEBF5"
                    font: Tema.bodyLarge
                }
            }

            Fila {
                objectName: "primaFila"
                visible: home.primaFila.length > 0
                width: colonna.width
                topPadding: 36
                titolo: home.titoloPrimaFila
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 52
                modello: home.primaFila
                delegato: cartaAlbum
            }
            Fila {
                objectName: "novita"
                visible: home.novita.length > 0
                width: colonna.width
                topPadding: 32
                titolo: "Aggiunti di recente"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 52
                modello: home.novita
                delegato: cartaAlbum
            }
            Fila {
                id: perTe
                objectName: "perTe"
                visible: home.perTe.count > 0
                width: colonna.width
                topPadding: 32
                titolo: "Per te"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 52
                modello: home.perTe
                delegato: SchedaBrano {
                    id: cartaPerTe
                    required property var model
                    required property int index
                    brano: Elenchi.copia(model.brano)
                    larghezza: pagina.carta
                    tocco: () => AzioniBrano.riproduci(home.perTe, cartaPerTe.brano, cartaPerTe.index)
                }
            }
            Fila {
                objectName: "mixPerTe"
                visible: home.mix.length >= 2
                width: colonna.width
                topPadding: 32
                titolo: "Mix per te"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 62
                modello: home.mix
                delegato: SchedaMix {
                    id: carta
                    required property var modelData
                    mix: modelData
                    larghezza: pagina.carta
                    azione: () => Schede.avviaMix(Radio, carta.modelData.chiave)
                }
            }
            Fila {
                objectName: "tuoiArtisti"
                visible: home.artisti.length > 0
                width: colonna.width
                topPadding: 32
                titolo: "I tuoi artisti"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                readonly property real diametro: pagina.largo ? 132 : 108
                altezza: diametro + 32
                modello: home.artisti
                delegato: CerchioArtista {
                    id: cerchio
                    required property var modelData
                    artista: modelData
                    diametro: pagina.largo ? 132 : 108
                    azione: () => Aperture.apriArtista(cerchio, cerchio.modelData, pagina.libreria)
                }
            }

            Column {
                objectName: "delGiorno"
                visible: home.delGiorno.length > 0
                x: pagina.Spazi.sinistra + pagina.margine
                width: Math.max(0, colonna.width - x - pagina.Spazi.destra - pagina.margine)
                topPadding: 32
                spacing: 12
                TitoloSezione {
                    width: parent.width
                    testo: "Dalla tua libreria"
                }
                Grid {
                    id: giorno
                    readonly property var misura: RegolePagine.misuraGriglia(parent.width, pagina.carta + 16, 16, true)
                    readonly property real cella: misura.larghezza
                    columns: misura.colonne
                    columnSpacing: 16
                    rowSpacing: 20
                    Repeater {
                        model: home.delGiorno
                        SchedaAlbum {
                            id: cartaGiorno
                            required property var modelData
                            album: modelData
                            larghezza: giorno.cella
                            azione: () => Aperture.apriAlbum(cartaGiorno, cartaGiorno.modelData, pagina.libreria)
                        }
                    }
                }
            }
        }
    }
}
