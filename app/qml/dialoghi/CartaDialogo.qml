import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ondalia

// A dialog card in the middle of the window, over a dimmed page. It comes
// in with a fade and a scale from `scalaIniziale`, easing out over 320 ms,
// and destroys itself once closed.
Popup {
    id: carta

    property real larghezza: 320
    property real scalaIniziale: 0.94
    property bool soloSfumatura: false

    modal: true
    focus: true
    width: Math.min(larghezza, (parent ? parent.width : larghezza) - 32)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // A remote has no pointer to find its place again: the control that
    // opened this gets the focus back.
    property Item _fuocoPrima: null
    onAboutToShow: _fuocoPrima = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (Piattaforma.tv && _fuocoPrima && _fuocoPrima.visible)
            _fuocoPrima.forceActiveFocus(Qt.TabFocusReason)
        destroy()
    }

    T.Overlay.modal: Rectangle { color: "#80000000" }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
        NumberAnimation {
            property: "scale"
            from: carta.soloSfumatura ? 1 : carta.scalaIniziale
            to: 1
            duration: 320
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 160; easing.type: Easing.OutQuad }
    }

    background: Item {
        OmbraMorbida {
            visible: (Piattaforma.leggero & 1) === 0
            anchors { fill: parent; margins: -margine }
            raggio: 18
            colore: "#73000000"
            scostamento: Qt.point(0, 12)
            sfocatura: 32
            soloFuori: true
        }
        Sagoma {
            anchors.fill: parent
            raggio: 18
            riempimento: "#2C2C2E"
            anello: Qt.rgba(1, 1, 1, 0.08)
            spessoreAnello: 1
        }
    }
}
