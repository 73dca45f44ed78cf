import QtQuick
import Ondalia

// The soft shadow under a cover or a mosaic (fill the picture's box).
Item {
    id: ombra
    property real raggio: 10

    OmbraMorbida {
        anchors { fill: parent; margins: -margine }
        raggio: ombra.raggio
        colore: "#66000000"
        scostamento: Qt.point(0, Math.max(2, 0.04 * ombra.width))
        sfocatura: Math.max(6, 0.08 * ombra.width)
        soloFuori: true
    }
}
