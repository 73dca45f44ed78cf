import QtQuick
import Ondalia

// A round glass button with an icon in its centre.
Premibile {
    id: bottone

    property string icona
    property real diametro: 44
    property color coloreIcona: "white"

    width: diametro
    height: diametro
    forma: Premibile.Cerchio
    raggio: diametro / 2
    scalaPremuto: 0.9
    sollevaAlPassaggio: true

    OmbraMorbida {
        visible: RegoleControlli.ombraBottone(bottone.leggero)
        anchors { fill: parent; margins: -margine }
        forma: Premibile.Cerchio
        colore: "#38000000"
        scostamento: Qt.point(0, 0.06 * bottone.diametro)
        sfocatura: 0.25 * bottone.diametro
        soloFuori: true
    }
    Glass {
        anchors.fill: parent
        capsula: true
        raggio: 26
        Icona {
            anchors.centerIn: parent
            nome: bottone.icona
            dimensione: 0.45 * bottone.diametro
            colore: bottone.coloreIcona
        }
    }
}
