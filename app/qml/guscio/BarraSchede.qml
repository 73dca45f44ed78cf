import QtQuick
import Ondalia

// The narrow layout's tab bar: four tabs on a glass pill with a sliding
// highlight, and the round search button beside it.
Item {
    id: barra
    required property StatoGuscio stato
    implicitHeight: 62

    Glass {
        id: pillola
        anchors { left: parent.left; right: cerca.left; rightMargin: 10; top: parent.top; bottom: parent.bottom }
        capsula: true
        fisso: true
        imbottitura: 0

        Item {
            id: schede
            anchors.fill: parent
            readonly property real larghezzaScheda: width / 4

            Rectangle {
                id: evidenza
                readonly property int scheda: barra.stato.scheda
                property int ultima: 0
                onSchedaChanged: if (scheda >= 0) ultima = scheda
                x: ultima * schede.larghezzaScheda + 4
                y: 4
                width: schede.larghezzaScheda - 8
                height: schede.height - 8
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.13)
                opacity: scheda >= 0 ? 1 : 0
                Behavior on x { NumberAnimation { duration: 520; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.175, 0.885, 0.32, 1.12, 1, 1] } }
                Behavior on opacity { NumberAnimation { duration: 220 } }
            }

            Row {
                anchors.fill: parent
                Repeater {
                    model: barra.stato.schede
                    Premibile {
                        id: scheda
                        required property int index
                        required property var modelData
                        readonly property bool scelta: barra.stato.scheda === index
                        width: schede.larghezzaScheda
                        height: schede.height
                        forma: Premibile.Capsula
                        azione: () => barra.stato._vai(barra.stato.paginaDiScheda(index))

                        Column {
                            anchors.centerIn: parent
                            spacing: 3
                            Icona {
                                anchors.horizontalCenter: parent.horizontalCenter
                                nome: scheda.modelData.icona
                                dimensione: 20
                                colore: scheda.scelta ? Tema.accento : "white"
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(implicitWidth, schede.larghezzaScheda - 8)
                                text: scheda.modelData.etichetta
                                elide: Text.ElideRight
                                color: scheda.scelta ? Tema.accento : "white"
                                font.family: Tema.labelSmall.family
                                font.pixelSize: 11
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
            }
        }
    }

    BottoneVetro {
        id: cerca
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        diametro: 54
        icona: "cerca"
        coloreIcona: barra.stato.indicePagina === -2 ? Tema.accento : "white"
        azione: () => barra.stato._ricercaTelefono()
    }
}
