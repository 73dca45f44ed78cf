import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// A slider row: the text with its value on the right, the slider under it
// in the accent colour. `alCambio` hears every movement, `alRilascio` the
// let-go.
Item {
    id: riga

    property string testo
    property string testoValore
    property real valore
    property real da: 0
    property real a: 100
    property real passo: 5 // 0: no steps
    property var alCambio: null
    property var alRilascio: null
    readonly property alias cursore: cursore

    width: parent ? parent.width : 0
    implicitHeight: colonna.implicitHeight + 20

    Column {
        id: colonna
        anchors { left: parent.left; right: parent.right; margins: 14; verticalCenter: parent.verticalCenter }
        spacing: 4
        Item {
            width: parent.width
            height: etichetta.implicitHeight
            Text { id: etichetta; text: riga.testo; color: Tema.testo; font: Tema.bodyMedium }
            Text {
                objectName: "valore"
                anchors.right: parent.right
                text: riga.testoValore
                color: Qt.rgba(1, 1, 1, 0.55)
                font: Tema.bodyMedium
            }
        }
        Slider {
            id: cursore
            objectName: "cursore"
            width: parent.width
            from: riga.da
            to: riga.a
            stepSize: riga.passo
            snapMode: riga.passo > 0 ? Slider.SnapAlways : Slider.NoSnap
            value: riga.valore
            padding: 0
            onMoved: {
                if (typeof riga.alCambio === "function")
                    riga.alCambio(value)
                if (!pressed)
                    _rilascia() // a key moves it without a press: each step is final
            }
            onPressedChanged: if (!pressed) _rilascia()
            function _rilascia() {
                if (typeof riga.alRilascio === "function")
                    riga.alRilascio()
            }
            background: Rectangle {
                x: cursore.leftPadding + cursore.handle.width / 2
                y: cursore.topPadding + cursore.availableHeight / 2 - height / 2
                width: cursore.availableWidth - cursore.handle.width
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.16)
                Rectangle {
                    width: cursore.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: Tema.accento
                }
            }
            handle: Rectangle {
                x: cursore.leftPadding + cursore.visualPosition * (cursore.availableWidth - width)
                y: cursore.topPadding + cursore.availableHeight / 2 - height / 2
                width: 20
                height: 20
                radius: 10
                color: "white"
                border.color: cursore.visualFocus ? Tema.accento : "transparent"
                border.width: 2
            }
            implicitHeight: 28
        }
    }
}
