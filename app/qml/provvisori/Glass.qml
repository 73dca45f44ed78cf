import QtQuick

// Stand-in until the shared controls land on main.
Rectangle {
    id: g
    property real raggio: 22
    property bool capsula: false
    property color riempimento: Qt.rgba(1, 1, 1, 0.11)
    property real imbottitura: 0
    property real imbottituraOrizzontale: imbottitura
    property real imbottituraVerticale: imbottitura
    property bool sollevato: false
    property real lucentezza: 1
    default property alias contenuto: dentro.data
    radius: capsula ? height / 2 : raggio
    color: riempimento
    border.color: Qt.rgba(1, 1, 1, 0.14)
    Item {
        id: dentro
        anchors { fill: parent; leftMargin: g.imbottituraOrizzontale; rightMargin: g.imbottituraOrizzontale; topMargin: g.imbottituraVerticale; bottomMargin: g.imbottituraVerticale }
    }
}
