import QtQuick

// Stand-in until the shared controls land on main.
Item {
    property string nome
    property real dimensione: 20
    property color colore: "white"
    width: dimensione
    height: dimensione
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.7
        height: width
        radius: width / 2
        color: "transparent"
        border.color: parent.colore
        border.width: 1.5
    }
}
