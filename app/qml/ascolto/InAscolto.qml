import QtQuick
import Qt5Compat.GraphicalEffects
import Ondalia

// The now-playing view over the whole program. It slides up when opened
// and down when closed; dragged down it follows the finger and closes past
// a distance or on a quick flick, else springs back. Modes: the cover, the
// lyrics, and (narrow only) the queue.
Item {
    id: inAscolto

    property string vista: "copertina"
    property real spostamento: 0
    property bool aperta: false
    // The shell's menus and panels; until they exist these do nothing.
    property var menuInAscolto: null
    property var menuTimer: null
    property var apriDispositivi: null
    property var apriNotteTv: null
    signal chiusa()

    // Fully open and still: what lies under it need not be drawn.
    readonly property bool coprente: aperta && spostamento === 0 && !entrata.running
    readonly property bool largo: RegoleAscolto.largo(width)
    readonly property string vistaMostrata: largo && vista === "coda" ? "copertina" : vista

    function _cambiaVista(v) {
        vista = vista === v ? "copertina" : v
    }
    function apri() {
        aperta = true
        uscita.stop()
        entrata.start()
        forceActiveFocus()
    }
    function chiudi() {
        if (!aperta)
            return
        aperta = false
        entrata.stop()
        ritorno.stop()
        uscita.from = spostamento
        uscita.start()
    }
    function _menu(contesto, punto) {
        if (typeof menuInAscolto === "function")
            menuInAscolto(contesto, Lettore.brano, punto)
    }

    visible: aperta || uscita.running
    clip: false
    focus: aperta
    Keys.onEscapePressed: chiudi()
    Keys.onBackPressed: (evento) => { evento.accepted = true; chiudi() }

    NumberAnimation {
        id: entrata
        target: inAscolto; property: "spostamento"
        from: inAscolto.height; to: 0; duration: 320; easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: uscita
        target: inAscolto; property: "spostamento"
        to: inAscolto.height; duration: 520; easing.type: Easing.OutCubic
        onFinished: { inAscolto.vista = "copertina"; inAscolto.chiusa() }
    }
    NumberAnimation {
        id: ritorno
        target: inAscolto; property: "spostamento"
        to: 0; duration: 320
        easing.type: Easing.Bezier; easing.bezierCurve: [0.175, 0.885, 0.32, 1.12, 1, 1]
    }

    // Swallows the pointer so nothing under the view reacts.
    MouseArea { anchors.fill: parent; enabled: inAscolto.aperta; hoverEnabled: true }

    Item {
        id: foglio
        objectName: "foglio"
        width: parent.width
        height: parent.height
        y: inAscolto.spostamento

        // While moved, the whole sheet has round corners. The software
        // renderer has no shader effects: there only the plain fill is round.
        layer.enabled: inAscolto.visible && inAscolto.spostamento > 0 && inAscolto.spostamento < height
                       && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: foglio.width; height: foglio.height; radius: 28 }
        }

        Rectangle {
            anchors.fill: parent
            visible: !Ascolto.haBrano || inAscolto.spostamento > 0
            color: Tema.sfondo
            radius: inAscolto.spostamento > 0 ? 28 : 0
        }
        SfondoVivo {
            anchors.fill: parent
            visible: Ascolto.haBrano
        }

        DragHandler {
            id: trascina
            target: null
            xAxis.enabled: false
            onTranslationChanged: if (active) inAscolto.spostamento = Math.max(0, translation.y)
            onActiveChanged: {
                if (active) {
                    ritorno.stop()
                    return
                }
                if (RegoleAscolto.chiude(inAscolto.spostamento, centroid.velocity.y))
                    inAscolto.chiudi()
                else
                    ritorno.start()
            }
        }

        Loader {
            anchors.fill: parent
            active: Ascolto.haBrano
            sourceComponent: inAscolto.largo ? largoComp : strettoComp
        }
    }

    component Principale: Item {
        id: principale
        required property Item ascolto
        property real lato
        property bool grande
        CopertinaGrande {
            anchors.centerIn: parent
            lato: principale.lato
            opacity: principale.ascolto.vistaMostrata === "copertina" ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 320 } }
        }
        Loader {
            anchors.fill: parent
            active: principale.ascolto.vistaMostrata === "testo" || opacity > 0
            opacity: principale.ascolto.vistaMostrata === "testo" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 320 } }
            sourceComponent: VistaTesto { grande: principale.grande }
        }
        Loader {
            anchors.fill: parent
            active: !principale.ascolto.largo && (principale.ascolto.vistaMostrata === "coda" || opacity > 0)
            opacity: principale.ascolto.vistaMostrata === "coda" ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 320 } }
            sourceComponent: VistaCoda {}
        }
    }

    component Colonna: Column {
        id: colonna
        required property Item ascolto
        spacing: 18
        property bool stretto: false
        RigaTitoli { width: parent.width; menu: colonna.ascolto._menu }
        RigaTempo { width: parent.width }
        Comandi { anchors.horizontalCenter: parent.horizontalCenter }
        RigaVolume { width: parent.width; visible: !Piattaforma.tv }
        BarraInferiore {
            anchors.horizontalCenter: parent.horizontalCenter
            vista: colonna.ascolto.vistaMostrata
            stretto: colonna.stretto
            cambiaVista: colonna.ascolto._cambiaVista
            menuTimer: colonna.ascolto.menuTimer
            apriDispositivi: colonna.ascolto.apriDispositivi
            apriNotteTv: colonna.ascolto.apriNotteTv
        }
    }

    Component {
        id: largoComp
        Item {
            id: disposizioneLarga
            readonly property real colonna: RegoleAscolto.larghezzaColonna(width)
            readonly property real margine: Math.max(32, (width - colonna - RegoleAscolto.distanzaColonna - RegoleAscolto.latoCopertinaLarga(width, height)) / 2)

            BottoneVetro {
                objectName: "chiudiInAscolto"
                x: 24
                y: 50
                diametro: 40
                icona: "chevron-giu"
                azione: () => inAscolto.chiudi()
            }
            Principale {
                ascolto: inAscolto
                x: disposizioneLarga.margine
                y: 40
                width: disposizioneLarga.width - 2 * disposizioneLarga.margine - disposizioneLarga.colonna - RegoleAscolto.distanzaColonna
                height: disposizioneLarga.height - 80
                lato: RegoleAscolto.latoCopertinaLarga(disposizioneLarga.width, disposizioneLarga.height)
                grande: true
            }
            Column {
                x: disposizioneLarga.width - disposizioneLarga.margine - disposizioneLarga.colonna
                width: disposizioneLarga.colonna
                anchors.verticalCenter: parent.verticalCenter
                spacing: 22
                Colonna { width: parent.width; ascolto: inAscolto }
                Glass {
                    width: parent.width
                    height: RegoleAscolto.altezzaPannelloCoda(disposizioneLarga.height)
                    raggio: 22
                    VistaCoda { anchors.fill: parent; anchors.margins: 10 }
                }
            }
        }
    }

    Component {
        id: strettoComp
        Item {
            id: disposizioneStretta
            Rectangle {
                objectName: "maniglia"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 46
                width: 40
                height: 5
                radius: 2.5
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Column {
                x: 24
                y: 64
                width: disposizioneStretta.width - 48
                spacing: 22
                Principale {
                    ascolto: inAscolto
                    width: parent.width
                    height: RegoleAscolto.latoCopertinaStretta(width, disposizioneStretta.height, 64 + 22 + resto.implicitHeight + 24)
                    lato: height
                    grande: false
                }
                Colonna { id: resto; width: parent.width; stretto: true; ascolto: inAscolto }
            }
        }
    }
}
