import QtQuick
import QtQuick.Window
import Ondalia

// The logo: the application icon from 40 up, below that the brand mark on a
// white square; an optional soft shadow painted with plain rectangles.
Item {
    id: logo
    property real lato: 40
    property bool ombra: false
    width: lato
    height: lato

    readonly property real raggio: 0.225 * lato
    readonly property bool grande: lato >= 40

    Repeater {
        model: logo.ombra ? 4 : 0
        Rectangle {
            required property int index
            readonly property real allargo: 0.3 * logo.lato * (index + 1) / 4
            x: -allargo / 2
            y: 0.08 * logo.lato - allargo / 2
            width: logo.lato + allargo
            height: logo.lato + allargo
            radius: logo.raggio + allargo / 2
            color: Qt.rgba(0, 0, 0, 0.35 / 4)
        }
    }

    Image {
        anchors.fill: parent
        visible: logo.grande
        source: logo.grande ? "qrc:/assets/icona/icona-app.png" : ""
        sourceSize: Qt.size(logo.lato * Screen.devicePixelRatio, logo.lato * Screen.devicePixelRatio)
        smooth: true
        mipmap: true
    }
    Rectangle {
        anchors.fill: parent
        visible: !logo.grande
        radius: logo.raggio
        color: "white"
        Image {
            anchors { fill: parent; margins: 0.16 * logo.lato }
            source: logo.grande ? "" : "qrc:/assets/icona/marchio.png"
            sourceSize: Qt.size(width * Screen.devicePixelRatio, height * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }
}
