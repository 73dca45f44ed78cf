import QtQuick
import Ondalia

// The online song search: the server looks for the song, downloads it and
// adds it to the library. Stays open after a search, so the query can be
// corrected; what a search found goes with the dialog.
CartaDialogo {
    id: dialogo

    property string iniziale: ""
    readonly property alias ricerca: ricerca

    larghezza: 400
    scalaIniziale: 0.95
    onAboutToShow: {
        campo.text = iniziale
        campo.forceActiveFocus()
    }

    RicercaOnline {
        id: ricerca
        aggiunte: Aggiunte
    }

    contentItem: Column {
        spacing: 14
        Item {
            width: parent.width
            height: chiudi.height
            Text {
                anchors { left: parent.left; right: chiudi.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: "Cerca canzone"
                color: Tema.testo
                font: Tema.titleMedium
                elide: Text.ElideRight
            }
            BottoneVetro {
                id: chiudi
                objectName: "chiudi"
                anchors.right: parent.right
                diametro: 32
                icona: "croce"
                azione: () => dialogo.close()
            }
        }
        Text {
            width: parent.width
            text: "Scrivi titolo e artista: il brano viene cercato, scaricato e aggiunto alla libreria del server."
            wrapMode: Text.WordWrap
            color: "#99EBEBF5"
            font: Tema.bodyMedium
        }
        Rectangle {
            width: parent.width
            height: 40
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.07)
            border.color: campo.activeFocus ? Tema.accento : Qt.rgba(1, 1, 1, 0.1)
            opacity: campo.enabled ? 1 : 0.5
            TextInput {
                id: campo
                objectName: "campoRicerca"
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                verticalAlignment: TextInput.AlignVCenter
                enabled: !ricerca.inCorso
                color: Tema.testo
                selectionColor: Tema.accento
                font: Tema.bodyMedium
                clip: true
                maximumLength: 200
                onAccepted: ricerca.vai(text)
                Keys.onEnterPressed: ricerca.vai(text)
            }
            Text {
                anchors { fill: parent; leftMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                visible: campo.text === ""
                text: "Es. Tuta Gold Mahmood"
                color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.3)
                font: Tema.bodyMedium
            }
        }
        Row {
            objectName: "attesa"
            visible: ricerca.inCorso
            width: parent.width
            spacing: 10
            IndicatoreAttivita {
                id: rotella
                visible: parent.visible
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                width: parent.width - rotella.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: ricerca.testoAttesa
                wrapMode: Text.WordWrap
                color: Tema.testo
                font: Tema.bodyMedium
            }
        }
        CapsulaAzione {
            objectName: "scaricaEAggiungi"
            visible: !ricerca.inCorso
            primario: true
            icona: "scarica-nuvola"
            testo: "Scarica e aggiungi"
            azione: () => ricerca.vai(campo.text)
        }
        Text {
            objectName: "messaggio"
            visible: ricerca.messaggio !== ""
            width: parent.width
            text: ricerca.messaggio
            wrapMode: Text.WordWrap
            color: ricerca.successo ? "#FF30D158" : "#FFFF453A"
            font: Tema.bodyMedium
        }
    }
}
