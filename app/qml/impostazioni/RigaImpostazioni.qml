import QtQuick
import Ondalia

// A row of the settings panel: an optional icon, the text and, on the right,
// a value. Inert without `azione`.
Premibile {
    id: riga

    property string testo
    property string icona
    property color colore: "transparent" // transparent: white text, grey icon
    property string valore

    readonly property bool _colorata: colore.a > 0

    width: parent ? parent.width : 0
    implicitHeight: 46
    forma: Premibile.Rettangolo
    raggio: 14

    Icona {
        id: simbolo
        visible: riga.icona !== ""
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        nome: riga.icona
        dimensione: 18
        colore: riga._colorata ? riga.colore : Qt.rgba(1, 1, 1, 0.55)
    }
    Text {
        anchors {
            left: simbolo.visible ? simbolo.right : parent.left; leftMargin: simbolo.visible ? 12 : 14
            right: valore.left; rightMargin: 8
            verticalCenter: parent.verticalCenter
        }
        text: riga.testo
        color: riga._colorata ? riga.colore : Tema.testo
        font: Tema.bodyMedium
        elide: Text.ElideRight
    }
    Text {
        id: valore
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        text: riga.valore
        color: Qt.rgba(1, 1, 1, 0.55)
        font: Tema.bodyMedium
    }
}
