import QtQuick
import Ondalia

// "Qualità dello streaming": one row per quality, the chosen one ticked.
GruppoImpostazioni {
    id: gruppo
    titolo: "Qualità dello streaming"
    nota: QualitaStreaming.nota

    // One row per option for good: a choice changes the rows, it does not
    // make them again (the tick fades, the focus stays).
    Repeater {
        model: QualitaStreaming.opzioni.length
        Premibile {
            id: opzione
            required property int index
            readonly property var modelData: QualitaStreaming.opzioni[index]
            objectName: "qualita_" + modelData.valore
            width: gruppo.width
            implicitHeight: 56
            forma: Premibile.Rettangolo
            raggio: 14
            azione: () => QualitaStreaming.scegli(modelData.valore)
            Column {
                anchors { left: parent.left; leftMargin: 14; right: spunta.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text { text: opzione.modelData.nome; color: Tema.testo; font: Tema.bodyMedium }
                Text { text: opzione.modelData.descrizione; color: Qt.rgba(1, 1, 1, 0.55); font: Tema.bodySmall }
            }
            Icona {
                id: spunta
                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                nome: "spunta"
                dimensione: 18
                colore: Tema.accento
                opacity: opzione.modelData.scelta ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 180 } }
            }
        }
    }
}
