import QtQuick
import Ondalia

// The search field: every change of its text goes to `alCambio`.
Rectangle {
    id: campo
    property string testo
    property var alCambio: null
    property bool autofocus: false
    readonly property alias inserimento: input

    implicitWidth: 220
    implicitHeight: 38
    radius: 12
    color: Qt.rgba(1, 1, 1, 0.07)
    border.width: 1
    border.color: input.activeFocus ? Tema.accento : Qt.rgba(1, 1, 1, 0.10)

    Icona {
        id: lente
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        nome: "cerca"
        dimensione: 16
        colore: input.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.55)
    }
    TextInput {
        id: input
        anchors { left: lente.right; leftMargin: 8; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: campo.testo
        color: Tema.testo
        font: Tema.bodyMedium
        selectionColor: Tema.accento
        selectByMouse: true
        clip: true
        onTextChanged: if (campo.alCambio) campo.alCambio(text)

        Text {
            anchors.fill: parent
            visible: !input.text
            text: "Cerca"
            color: Qt.rgba(1, 1, 1, 0.45)
            font: input.font
            verticalAlignment: Text.AlignVCenter
        }
    }
    TapHandler {
        onTapped: input.forceActiveFocus()
    }
    // Once the field is in its window: a page is made before it is placed.
    Component.onCompleted: if (autofocus) Qt.callLater(() => input.forceActiveFocus())
}
