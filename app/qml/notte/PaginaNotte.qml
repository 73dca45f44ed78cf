import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Ondalia

// Night mode: black, with a small dim now-playing chip that drifts about.
// The remote's media keys drive the player; another key (or a tap) brings
// the dim light back when the screen is off, else closes. Back closes too.
Popup {
    id: notte

    property int minuti: 0

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "black" }

    property Item _fuocoPrima: null
    onAboutToShow: {
        _fuocoPrima = parent ? parent.Window.activeFocusItem : null
        tasti.forceActiveFocus()
    }
    onOpened: NotteTv.apri(minuti)
    onClosed: {
        NotteTv.chiudi()
        if (_fuocoPrima && _fuocoPrima.visible)
            _fuocoPrima.forceActiveFocus(Qt.TabFocusReason)
        destroy()
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 } }
    exit: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 700 } }

    Connections {
        target: NotteTv
        function onChiusuraRichiesta() { notte.close() }
    }

    contentItem: Item {
        id: tasti
        objectName: "paginaNotte"
        focus: true
        activeFocusOnTab: true
        // Every arrow is a key like any other here.
        readonly property bool frecceProprie: true
        Keys.onPressed: (evento) => evento.accepted = NotteTv.tastoGiu(evento.key, evento.isAutoRepeat)
        Keys.onReleased: (evento) => evento.accepted = NotteTv.tastoSu(evento.key, evento.isAutoRepeat)
        TapHandler { onTapped: NotteTv.tocco() }

        Item {
            id: campo
            anchors { fill: parent; margins: 24 }
            Row {
                id: chip
                objectName: "chipNotte"
                opacity: 0.22
                spacing: 14
                x: (campo.width - width) / 2 * (1 + NotteTv.posizione.x)
                y: (campo.height - height) / 2 * (1 + NotteTv.posizione.y)
                Behavior on x { NumberAnimation { duration: 6000; easing.type: Easing.InOutSine } }
                Behavior on y { NumberAnimation { duration: 6000; easing.type: Easing.InOutSine } }

                Item {
                    width: 44
                    height: 44
                    anchors.verticalCenter: parent.verticalCenter
                    Figura {
                        anchors.fill: parent
                        visible: Ascolto.haBrano
                        raggio: 8
                        sorgente: Ascolto.copertina
                    }
                    Icona {
                        anchors.centerIn: parent
                        visible: !Ascolto.haBrano
                        nome: "luna"
                        dimensione: 30
                        colore: "white"
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: Math.min(220, implicitWidth)
                        text: Ascolto.haBrano ? Ascolto.titolo : "Niente in riproduzione"
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.family: Tema.bodyLarge.family
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                    }
                    Text {
                        width: Math.min(220, implicitWidth)
                        visible: Ascolto.haBrano
                        text: Ascolto.artista
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: "white"
                        font.family: Tema.bodyMedium.family
                        font.pixelSize: 14
                    }
                }
                Icona {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: Ascolto.haBrano && !Lettore.staSuonando
                    nome: "pausa"
                    dimensione: 14
                    colore: "white"
                }
            }
        }
    }
}
