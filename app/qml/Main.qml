import QtQuick
import QtQuick.Window

Window {
    width: 1280
    height: 720
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: "Ondalia"
    color: "#101014"

    Text {
        anchors.centerIn: parent
        text: "Ondalia"
        color: "#f2f2f5"
        font.pixelSize: 32
    }
}
