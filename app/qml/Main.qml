import QtQuick

// The app's root, hosted by the runner's window and kept at its size.
Item {
    Rectangle {
        anchors.fill: parent
        color: "#101014"
    }

    Text {
        anchors.centerIn: parent
        text: "Ondalia"
        color: "#f2f2f5"
        font.pixelSize: 32
    }
}
