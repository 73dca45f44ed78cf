import QtQuick
import QtQuick.Shapes

// A soft coloured glow behind the sign-in card.
Shape {
    id: bagliore

    property color colore: "white"
    property real intensita: 0.28

    width: 560
    height: 560

    ShapePath {
        strokeColor: "transparent"
        fillGradient: RadialGradient {
            centerX: bagliore.width / 2
            centerY: bagliore.height / 2
            centerRadius: bagliore.width / 2
            focalX: centerX
            focalY: centerY
            GradientStop { position: 0; color: Qt.rgba(bagliore.colore.r, bagliore.colore.g, bagliore.colore.b, bagliore.intensita) }
            GradientStop { position: 0.45; color: Qt.rgba(bagliore.colore.r, bagliore.colore.g, bagliore.colore.b, bagliore.intensita * 0.4) }
            GradientStop { position: 1; color: Qt.rgba(bagliore.colore.r, bagliore.colore.g, bagliore.colore.b, 0) }
        }
        startX: 0
        startY: 0
        PathLine { x: bagliore.width; y: 0 }
        PathLine { x: bagliore.width; y: bagliore.height }
        PathLine { x: 0; y: bagliore.height }
        PathLine { x: 0; y: 0 }
    }
}
