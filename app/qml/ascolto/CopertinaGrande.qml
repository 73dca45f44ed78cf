import QtQuick
import Ondalia

// The big cover: full size while playing, 84 % while paused; a new cover
// grows in from 94 %.
Item {
    id: grande

    property real lato: 300

    implicitWidth: lato
    implicitHeight: lato

    Item {
        anchors.centerIn: parent
        width: grande.lato
        height: grande.lato
        scale: Lettore.staSuonando ? 1 : 0.84
        Behavior on scale {
            NumberAnimation { duration: 650; easing.type: Easing.Bezier; easing.bezierCurve: [0.175, 0.885, 0.32, 1.12, 1, 1] }
        }

        OmbraMorbida {
            visible: !(Piattaforma.leggero & 1)
            anchors { fill: parent; margins: -margine }
            raggio: 16
            colore: "#66000000"
            scostamento: Qt.point(0, 18)
            sfocatura: 40
            soloFuori: true
        }
        Figura {
            id: immagine
            objectName: "copertinaGrande"
            anchors.fill: parent
            raggio: 16
            dissolvenza: 320
            dimensione: Math.ceil(grande.lato * Screen.devicePixelRatio)
            sorgente: Ascolto.copertina
            onSorgenteChanged: crescita.restart()
            NumberAnimation on scale { id: crescita; from: 0.94; to: 1; duration: 320; easing.type: Easing.OutCubic; running: false }
        }
    }
}
