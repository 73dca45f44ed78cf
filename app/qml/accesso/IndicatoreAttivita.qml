import QtQuick
import QtQuick.Shapes
import Ondalia

// A small turning arc, light on the dark card. Painted as a shape and turned
// by an animator, so it draws with the software renderer too and keeps
// turning on the render thread while the interface thread is busy.
Item {
    id: indicatore

    property bool running: visible
    property color colore: Tema.testo

    implicitWidth: 32
    implicitHeight: 32
    width: implicitWidth
    height: implicitHeight

    Shape {
        id: arco
        objectName: "arcoAttivita"
        anchors.centerIn: parent
        width: Math.min(indicatore.width, indicatore.height)
        height: width
        ShapePath {
            strokeColor: indicatore.colore
            strokeWidth: Math.max(2, arco.width / 10)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: arco.width / 2
                centerY: arco.height / 2
                radiusX: arco.width / 2 - Math.max(2, arco.width / 10)
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            running: indicatore.running
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
