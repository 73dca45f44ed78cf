import QtQuick
import Ondalia

// A track's information: its title and a close button, then one row per
// item, a grey label and a value that can be selected and copied.
CartaDialogo {
    id: scheda

    property var brano
    readonly property var _righe: brano ? AzioniBrano.informazioni(brano) : []

    larghezza: 400
    soloSfumatura: true
    padding: 22

    contentItem: Column {
        spacing: 14
        Item {
            width: parent.width
            height: Math.max(titolo.height, chiudi.height)
            Text {
                id: titolo
                objectName: "titoloInformazioni"
                anchors { left: parent.left; right: chiudi.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: scheda.brano ? scheda.brano.titolo : ""
                color: Tema.testo
                font: Tema.titleMedium
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            BottoneVetro {
                id: chiudi
                objectName: "chiudiInformazioni"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                diametro: 32
                icona: "croce"
                azione: () => scheda.close()
            }
        }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: scheda._righe
                Row {
                    required property var modelData
                    width: parent.width
                    spacing: 0
                    Text {
                        width: 130
                        text: modelData.etichetta
                        color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
                        font: Tema.bodySmall
                    }
                    TextEdit {
                        objectName: "valore-" + modelData.etichetta
                        width: parent.width - 130
                        text: modelData.valore
                        readOnly: true
                        selectByMouse: true
                        // Focus on a click, so Ctrl+C copies what was selected.
                        activeFocusOnPress: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        color: Tema.testo
                        selectionColor: Tema.accento
                        selectedTextColor: Tema.suAccento
                        font: Tema.bodySmall
                    }
                }
            }
        }
    }
}
