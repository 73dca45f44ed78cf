import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// The program's tooltip, for every control that has one: a small dark card
// above its control once the pointer rests there. The control says when it
// may show (`visible`) and what it says (`text`).
ToolTip {
    id: suggerimento

    objectName: "suggerimento"
    delay: 500
    width: Math.min(implicitWidth, 320)
    horizontalPadding: 10
    verticalPadding: 6
    font.family: Tema.bodySmall.family
    font.pixelSize: 13

    contentItem: Text {
        text: suggerimento.text
        font: suggerimento.font
        color: "#F2FFFFFF"
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        color: "#F22C2C2E"
        radius: 8
        border.width: 1
        border.color: "#24FFFFFF"
    }
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutQuad } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }
}
