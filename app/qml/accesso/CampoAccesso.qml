import QtQuick
import Ondalia

// One field of the credentials form: a rounded box with its icon at the
// left; lighter, with an accent border and a white icon while focused.
Rectangle {
    id: campo

    property string icona
    property string suggerimento
    property string testo
    property bool nascosto: false
    property bool solaLettura: false
    property alias inputMethodHints: inserimento.inputMethodHints
    property alias ingresso: inserimento
    // Room at the right for a control inside the field (the eye).
    property real spazioDestro: 0
    default property alias extra: destra.data

    signal modificato(string testo)
    signal confermato()

    readonly property bool aFuoco: inserimento.activeFocus

    implicitHeight: 48
    radius: 14
    color: aFuoco ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.06)
    border.width: 1
    border.color: aFuoco ? Tema.accento : Qt.rgba(1, 1, 1, 0.12)

    Icona {
        id: simbolo
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        nome: campo.icona
        dimensione: 18
        colore: campo.aFuoco ? "white" : Qt.rgba(1, 1, 1, 0.55)
    }

    TextInput {
        id: inserimento
        anchors {
            left: simbolo.right; leftMargin: 10
            right: parent.right; rightMargin: 14 + campo.spazioDestro
            verticalCenter: parent.verticalCenter
        }
        text: campo.testo
        onTextEdited: campo.modificato(text)
        onAccepted: campo.confermato()
        readOnly: campo.solaLettura
        echoMode: campo.nascosto ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        clip: true
        color: Tema.testo
        selectionColor: Tema.accento
        selectedTextColor: Tema.suAccento
        selectByMouse: true
        font: Tema.bodyLarge
        activeFocusOnTab: true

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: inserimento.text === ""
            text: campo.suggerimento
            color: Qt.rgba(1, 1, 1, 0.4)
            font: inserimento.font
            elide: Text.ElideRight
        }
    }

    Item {
        id: destra
        anchors { right: parent.right; rightMargin: 6; top: parent.top; bottom: parent.bottom }
        width: campo.spazioDestro
    }
}
