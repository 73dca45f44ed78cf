import QtQuick
import Ondalia

// A sidebar row: picture or icon, then the label cut with an ellipsis; a
// rounded highlight while selected.
Premibile {
    id: voce
    property string icona
    property string immagine
    property string etichetta
    property bool selezionata: false
    property bool attenuata: false

    objectName: "voce-" + etichetta
    implicitHeight: 36
    raggio: 10
    scalaPremuto: 0.98

    HoverHandler { id: sopra }

    Rectangle {
        anchors.fill: parent
        radius: voce.raggio
        color: Qt.rgba(1, 1, 1, sopra.hovered ? 0.14 : 0.09)
        visible: voce.selezionata
    }
    Rectangle {
        anchors.fill: parent
        radius: voce.raggio
        color: Qt.rgba(1, 1, 1, 0.05)
        visible: sopra.hovered && !voce.selezionata
    }

    Item {
        id: segno
        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: 22
        height: 22

        Image {
            id: foto
            anchors.fill: parent
            visible: voce.immagine !== "" && status === Image.Ready
            source: voce.immagine
            sourceSize: Qt.size(44, 44)
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            layer.enabled: false
        }
        Icona {
            anchors.centerIn: parent
            visible: !foto.visible
            nome: voce.icona
            dimensione: 18
            colore: voce.attenuata ? Qt.rgba(1, 1, 1, 0.5) : Tema.accento
        }
    }
    Text {
        anchors { left: segno.right; leftMargin: 10; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        text: voce.etichetta
        elide: Text.ElideRight
        maximumLineCount: 1
        color: voce.attenuata ? Qt.rgba(1, 1, 1, 0.55) : Tema.testo
        font.family: Tema.bodyMedium.family
        font.pixelSize: Tema.bodyMedium.pixelSize
        font.weight: voce.selezionata ? Font.DemiBold : Font.Normal
    }
}
