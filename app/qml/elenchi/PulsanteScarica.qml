import QtQuick
import QtQuick.Shapes
import Ondalia

// Downloads a list of tracks for listening without a network, or takes
// the downloads away once they are all here. Not shown when nothing in the
// list can be downloaded.
Item {
    id: pulsante

    property ElencoBrani elenco: null
    property real dimensione: 44

    readonly property alias stato: stato

    implicitWidth: dimensione
    implicitHeight: dimensione
    visible: stato.visibile

    StatoScarica {
        id: stato
        elenco: pulsante.elenco
        archivio: Archivio
        inLinea: InLinea
    }

    BottoneVetro {
        id: bottone
        objectName: "bottoneScarica"
        anchors.centerIn: parent
        diametro: pulsante.dimensione
        icona: stato.icona
        coloreIcona: stato.completo ? Tema.accento : "white"
        opacity: stato.abilitato ? 1 : 0.45
        azione: !stato.abilitato ? null
            : stato.completo ? () => MenuBrani.conferma(pulsante, stato.titoloConferma, "Restano ascoltabili in streaming.",
                                                          "Togli", { distruttiva: true },
                                                          (si) => { if (si) stato.rimuovi() })
            : () => stato.scarica()
        // Also over the dimmed button, whose press area is off: the tip
        // says why it does nothing.
        Suggerimento { visible: passaggio.hovered; text: stato.suggerimento }
        HoverHandler { id: passaggio }
    }

    Shape {
        objectName: "anello"
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: stato.anello
        enabled: false
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.12)
            strokeWidth: 2.5
            fillColor: "transparent"
            PathAngleArc { centerX: 20; centerY: 20; radiusX: 18.75; radiusY: 18.75; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: Tema.accento
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 20; centerY: 20; radiusX: 18.75; radiusY: 18.75
                startAngle: -90
                sweepAngle: 360 * stato.frazione
            }
        }
    }
}
