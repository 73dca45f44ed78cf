import QtQuick
import Ondalia

// One menu entry, 38 high: icon 15 and label 14, both in `colore` when the
// entry has one ("accento", "rosso"), else a grey icon and a normal label.
// A disabled entry is shown dimmed and cannot be chosen.
Premibile {
    id: voce

    property string valore
    property string icona
    property string etichetta
    property string colore
    property bool attivaVoce: true
    property var scegli: null

    readonly property color _tinta: colore === "rosso" ? "#FF453A" : colore === "accento" ? Tema.accento : Tema.testo
    readonly property color _tintaIcona: colore === "" ? Qt.rgba(235 / 255, 235 / 255, 245 / 255, 0.6) : _tinta

    objectName: "voce-" + valore
    implicitHeight: 38
    implicitWidth: 28 + 15 + riga.spacing + misura.advanceWidth
    raggio: 8
    scalaPremuto: 0.98
    azione: attivaVoce && typeof scegli === "function" ? () => scegli(valore) : null
    opacity: attivaVoce ? 1 : (colore === "" ? 0.4 : 1)

    Rectangle {
        anchors.fill: parent
        radius: voce.raggio
        color: Qt.rgba(1, 1, 1, voce.sopra && voce.attivo ? 0.08 : 0)
    }
    TextMetrics {
        id: misura
        text: voce.etichetta
        font.family: Tema.bodyMedium.family
        font.pixelSize: 14
    }
    Row {
        id: riga
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 12
        Icona {
            anchors.verticalCenter: parent.verticalCenter
            nome: voce.icona
            dimensione: 15
            colore: voce._tintaIcona
        }
        Text {
            objectName: "etichetta"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, voce.width - 28 - 15 - riga.spacing)
            elide: Text.ElideRight
            text: voce.etichetta
            color: voce._tinta
            font.family: Tema.bodyMedium.family
            font.pixelSize: 14
        }
    }
}
