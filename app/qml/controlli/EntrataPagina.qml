import QtQuick

// Plays the page-entry animation once when first shown: the page fades in
// while rising 1.2 % of its height into place.
Item {
    id: entrata

    default property alias contenuto: corpo.data
    property bool anima: true
    property real avanzamento: anima ? 0 : 1

    Item {
        id: corpo
        width: entrata.width
        height: entrata.height
        opacity: entrata.avanzamento
        transform: Translate { y: (1 - entrata.avanzamento) * 0.012 * entrata.height }
    }

    NumberAnimation {
        id: animazione
        target: entrata
        property: "avanzamento"
        from: 0
        to: 1
        duration: 220
        easing.type: Easing.OutCubic
    }

    Component.onCompleted: if (anima) animazione.start()
}
