import QtQuick
import Ondalia

// "Aspetto": palettes, accent colour and hue, content size, transparency.
GruppoImpostazioni {
    id: gruppo
    titolo: "Aspetto"

    Flow {
        objectName: "palette"
        width: gruppo.width
        padding: 14
        spacing: 8
        Repeater {
            model: ScelteAspetto.palette.length // made once: a choice changes the pills, the focus stays
            PillolaPalette {
                required property int index
                readonly property var modelData: ScelteAspetto.palette[index]
                objectName: "palette_" + index
                fondo: modelData.fondo
                accento: modelData.accento
                nome: modelData.nome
                scelta: modelData.scelta
                azione: () => ScelteAspetto.scegliTema(index)
            }
        }
    }
    Column {
        width: gruppo.width
        padding: 14
        spacing: 10
        Text { text: "Colore"; color: Tema.testo; font: Tema.bodyMedium }
        Flow {
            objectName: "tinte"
            width: parent.width - 28
            spacing: 8
            Repeater {
                model: ScelteAspetto.tinte.length
                PallinoColore {
                    required property int index
                    readonly property var modelData: ScelteAspetto.tinte[index]
                    objectName: "tinta_" + index
                    colore: modelData.colore
                    scelto: modelData.scelta
                    spuntaScura: modelData.spuntaScura
                    nome: modelData.nome
                    azione: () => ScelteAspetto.scegliTinta(index)
                }
            }
        }
    }
    CursoreImpostazioni {
        objectName: "tinta"
        testo: "Tinta"
        da: 0
        a: 359
        passo: 0
        valore: ScelteAspetto.tonalita
        alCambio: (v) => ScelteAspetto.trascinaTonalita(Math.round(v))
        alRilascio: () => ScelteAspetto.rilascia()
    }
    CursoreImpostazioni {
        objectName: "dimensione"
        testo: "Dimensione dei contenuti"
        testoValore: ScelteAspetto.testoScala
        da: 0.85
        a: 1.3
        passo: 0.05
        valore: ScelteAspetto.scala
        alCambio: (v) => ScelteAspetto.trascinaScala(v)
        alRilascio: () => ScelteAspetto.rilascia()
    }
    InterruttoreImpostazioni {
        objectName: "riduciTrasparenza"
        testo: "Riduci trasparenza"
        valore: ScelteAspetto.riduciTrasparenza
        alCambio: (v) => ScelteAspetto.impostaRiduciTrasparenza(v)
    }
}
