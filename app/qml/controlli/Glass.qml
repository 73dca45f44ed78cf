import QtQuick
import Ondalia

// A translucent surface: a fill, the content, a painted light rim in front
// and, when raised, soft shadows outside it. No background blur.
Item {
    id: vetro

    default property alias contenuto: interno.data
    property real raggio: 22
    property bool capsula: false
    property color riempimento: Qt.rgba(1, 1, 1, 0.11)
    property real imbottitura: 0
    property real imbottituraOrizzontale: imbottitura
    property real imbottituraVerticale: imbottitura
    property bool sollevato: false
    property real lucentezza: 1
    property int leggero: Piattaforma.leggero
    // Never scaled (a panel, not a button): its painted layers are drawn
    // pixel for pixel, which a software rasterizer does at half the cost.
    property bool fisso: false

    readonly property int _forma: capsula ? 2 : 0
    readonly property color riempimentoEffettivo: RegoleControlli.riempimentoVetro(riempimento, RiduciTrasparenza.attivo)
    readonly property bool _ombre: RegoleControlli.ombreVetro(sollevato, leggero)

    implicitWidth: (interno.children.length > 0 ? interno.children[0].implicitWidth : 0) + 2 * imbottituraOrizzontale
    implicitHeight: (interno.children.length > 0 ? interno.children[0].implicitHeight : 0) + 2 * imbottituraVerticale

    OmbraMorbida {
        smooth: !vetro.fisso
        visible: vetro._ombre
        anchors { fill: parent; margins: -margine }
        forma: vetro._forma
        raggio: vetro.raggio
        colore: "#40000000"
        scostamento: Qt.point(0, 6)
        sfocatura: 24
        colore2: "#26000000"
        scostamento2: Qt.point(0, 1)
        sfocatura2: 3
        soloFuori: true
    }
    Sagoma {
        smooth: !vetro.fisso
        id: fondo
        anchors.fill: parent
        forma: vetro._forma
        raggio: vetro.raggio
        riempimento: vetro.riempimentoEffettivo
    }
    Item {
        id: interno
        anchors {
            fill: parent
            leftMargin: vetro.imbottituraOrizzontale
            rightMargin: vetro.imbottituraOrizzontale
            topMargin: vetro.imbottituraVerticale
            bottomMargin: vetro.imbottituraVerticale
        }
    }
    LuceVetro {
        smooth: !vetro.fisso
        visible: RegoleControlli.luceVetro(vetro.lucentezza, vetro.leggero)
        anchors.fill: parent
        forma: vetro._forma
        raggio: vetro.raggio
        lucentezza: vetro.lucentezza
    }
}
