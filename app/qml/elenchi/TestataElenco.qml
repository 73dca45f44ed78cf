import QtQuick
import Ondalia

// The head of a track-list page: beside the mosaic (below it when narrow)
// the title, the count line and the actions; the empty-list text below.
Item {
    id: testata

    required property var paginaElenco

    readonly property bool largo: paginaElenco.largo
    readonly property real margine: paginaElenco.margine
    readonly property real sinistra: paginaElenco.Spazi.sinistra + margine
    readonly property real disponibile: Math.max(0, width - sinistra - paginaElenco.Spazi.destra - margine)
    readonly property real lato: largo ? 200 : 180

    height: blocco.y + blocco.height + 24 + (paginaElenco.vuoto ? 20 + vuoto.height : 0)

    Item {
        id: blocco
        x: testata.sinistra
        y: paginaElenco.Spazi.alto + (paginaElenco.sottopagina ? 72 : 36)
        width: testata.disponibile
        height: testata.largo ? Math.max(mosaico.height, colonna.height) : mosaico.height + 18 + colonna.height

        Mosaico {
            id: mosaico
            x: testata.largo ? 0 : (parent.width - width) / 2
            y: testata.largo ? parent.height - height : 0
            figure: paginaElenco.figure
            dimensione: testata.lato
            raggio: 12
            icona: paginaElenco.icona
        }

        Column {
            id: colonna
            x: testata.largo ? mosaico.width + 28 : 0
            y: testata.largo ? parent.height - height : mosaico.height + 18
            width: parent.width - x
            spacing: 0

            Text {
                objectName: "titolo"
                width: parent.width
                text: paginaElenco.titolo
                color: Tema.testo
                font.family: Tema.displaySmall.family
                font.weight: Tema.displaySmall.weight
                font.letterSpacing: Tema.displaySmall.letterSpacing
                font.pixelSize: testata.largo ? 34 : 28
                horizontalAlignment: testata.largo ? Text.AlignLeft : Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
            Item { width: 1; height: 4 }
            Text {
                objectName: "sottotitolo"
                width: parent.width
                text: paginaElenco.sottotitolo
                color: "#99EBEBF5"
                font: Tema.bodyMedium
                horizontalAlignment: testata.largo ? Text.AlignLeft : Text.AlignHCenter
                elide: Text.ElideRight
            }
            Item { width: 1; height: 18 }
            Item {
                width: parent.width
                height: azioni.height
                Flow {
                    id: azioni
                    objectName: "azioni"
                    readonly property real naturale: {
                        let w = 0, n = 0
                        for (let i = 0; i < children.length; ++i) {
                            const c = children[i]
                            if (c.visible && c.width > 0) { w += c.width; ++n }
                        }
                        return w + Math.max(0, n - 1) * spacing
                    }
                    x: testata.largo ? 0 : (parent.width - width) / 2
                    width: Math.min(parent.width, naturale)
                    spacing: 10

                    CapsulaAzione {
                        objectName: "riproduci"
                        primario: true
                        autofocus: Piattaforma.tv
                        icona: "play"
                        testo: "Riproduci"
                        azione: paginaElenco.vuoto ? null : () => Elenchi.riproduci(paginaElenco.elenco, 0, false)
                    }
                    CapsulaAzione {
                        objectName: "casuale"
                        icona: "mescola"
                        testo: "Casuale"
                        azione: paginaElenco.vuoto ? null : () => Elenchi.riproduci(paginaElenco.elenco, 0, true)
                    }
                    PulsanteScarica {
                        objectName: "scarica"
                        visible: paginaElenco.scaricabile && !paginaElenco.vuoto && stato.visibile
                        elenco: paginaElenco.scaricabile ? paginaElenco.elenco : null
                    }
                    Loader {
                        active: paginaElenco.azioniExtra !== null
                        visible: item !== null
                        sourceComponent: paginaElenco.azioniExtra
                    }
                }
            }
        }
    }

    Text {
        id: vuoto
        objectName: "testoVuoto"
        visible: paginaElenco.vuoto
        x: testata.sinistra
        y: blocco.y + blocco.height + 24 + 20
        width: testata.disponibile
        text: paginaElenco.testoVuoto
        color: "#4DEBEBF5"
        font: Tema.bodyMedium
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
