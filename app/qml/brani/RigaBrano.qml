import QtQuick
import Ondalia

// A track row of any track list: cover or album number, title and artist,
// the playing mark, the download state and the duration. Activating it
// plays `lista` from this track; the secondary click, the context-menu key
// and Shift+F10 open the track menu. What it shows is AzioniBrano's.
Premibile {
    id: riga

    property var brano
    property var lista: null
    property int indice: -1 // the row's place in `lista`
    property bool conCopertina: false
    property string playlist: ""

    readonly property var _r: {
        AzioniBrano.versione // rebuilt whenever the player, the archive or the online flag change
        return brano ? AzioniBrano.riga(brano, conCopertina) : ({})
    }
    readonly property bool corrente: _r.corrente === true

    function apriMenu(punto) {
        MenuBrani.menuRiga(riga, brano, lista, playlist, punto, indice)
    }

    objectName: "riga-" + (brano ? brano.id : "")
    implicitHeight: conCopertina ? 60 : 50
    raggio: 10
    scalaPremuto: 0.99
    opacity: _r.riproducibile === false ? 0.38 : 1
    azione: () => AzioniBrano.riproduci(lista, brano, indice)
    azioneSecondaria: () => apriMenu(Qt.point(width / 2, height / 2))

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (punto) => riga.apriMenu(punto.position)
    }

    Rectangle {
        anchors.fill: parent
        radius: riga.raggio
        color: "white"
        opacity: riga.sopra ? 0.07 : 0
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
    }

    Item {
        id: inizio
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: riga.conCopertina ? 44 : 28
        height: riga.conCopertina ? 44 : 28

        Loader {
            anchors.fill: parent
            active: riga.conCopertina
            sourceComponent: Figura {
                sorgente: riga.brano ? riga.brano.copertina : ""
                raggio: 8
                trattieni: false
            }
        }
        Text {
            anchors.centerIn: parent
            visible: !riga.conCopertina && !riga.corrente
            text: riga._r.posizione || ""
            color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.3)
            font.family: Tema.bodyMedium.family
            font.pixelSize: 14
        }
        Equalizzatore {
            anchors.centerIn: parent
            anima: Lettore.staSuonando
            visible: !riga.conCopertina && riga.corrente
        }
    }

    Row {
        id: fine
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 12
        Equalizzatore {
            anchors.verticalCenter: parent.verticalCenter
            anima: Lettore.staSuonando
            visible: riga.conCopertina && riga.corrente
        }
        Icona {
            objectName: "iconaStato"
            anchors.verticalCenter: parent.verticalCenter
            visible: nome !== ""
            nome: riga._r.iconaStato || ""
            dimensione: 15
            colore: riga._r.statoAccento ? Tema.accento : Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: riga._r.durata || ""
            color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
            font.family: Tema.bodySmall.family
            font.pixelSize: 13
        }
    }

    Column {
        anchors {
            left: inizio.right; leftMargin: 12
            right: fine.left; rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        spacing: 2
        Text {
            objectName: "titolo"
            width: parent.width
            text: riga.brano ? riga.brano.titolo : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: riga.corrente ? Tema.accento : Tema.testo
            font.family: Tema.bodyMedium.family
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        Text {
            objectName: "artista"
            width: parent.width
            visible: riga._r.mostraArtista === true
            text: riga.brano ? riga.brano.artista : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6)
            font.family: Tema.bodySmall.family
            font.pixelSize: 13
        }
    }
}
