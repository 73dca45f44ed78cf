import QtQuick

// Stand-in until the shared controls land on main.
Item {
    id: p
    enum Forma { Rettangolo, Cerchio, Capsula }
    property var azione: null
    property var azioneSecondaria: null
    property real scalaPremuto: 0.96
    property bool sollevaAlPassaggio: false
    property int forma: Premibile.Rettangolo
    property real raggio: 14
    property bool autofocus: false
    default property alias contenuto: dentro.data
    implicitWidth: dentro.childrenRect.width
    implicitHeight: dentro.childrenRect.height
    activeFocusOnTab: !!azione
    scale: tocco.pressed && azione ? scalaPremuto : 1
    Item { id: dentro; anchors.fill: parent }
    TapHandler {
        id: tocco
        enabled: !!p.azione
        onTapped: p.azione()
    }
    Keys.onSpacePressed: if (azione) azione()
    Keys.onReturnPressed: if (azione) azione()
}
