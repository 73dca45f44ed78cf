import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// A pop-up menu of entries (maps of valore, icona, etichetta, colore,
// attiva) anchored at a point of its parent, radius 12. `alScelto` gets the
// chosen valore; closing it otherwise chooses nothing. It goes away with the
// object that opened it, so a late choice never reaches a row that is gone.
Popup {
    id: menu

    property var voci: []
    property point punto
    property var alScelto: null

    property real _piuLarga: 0
    readonly property real _larghezza: Math.max(200, Math.min(320, _piuLarga))

    padding: 6
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: _larghezza + 2 * padding
    x: punto.x + width > (parent ? parent.width : 0) - 8 ? Math.max(8, punto.x - width) : punto.x
    y: punto.y + height > (parent ? parent.height : 0) - 8 ? Math.max(8, punto.y - height) : punto.y

    // A menu on its way out takes no more clicks.
    onAboutToHide: colonna.enabled = false
    // A remote has no pointer to find its place again: the control that
    // opened this gets the focus back.
    property Item _fuocoPrima: null
    onAboutToShow: _fuocoPrima = parent ? parent.Window.activeFocusItem : null
    onClosed: {
        if (Piattaforma.tv && _fuocoPrima && _fuocoPrima.visible)
            _fuocoPrima.forceActiveFocus(Qt.TabFocusReason)
        destroy()
    }
    onOpened: {
        const voci = _sceglibili()
        if (voci.length > 0)
            voci[0].forceActiveFocus()
    }

    function _sceglibili() {
        const voci = []
        for (let i = 0; i < colonna.children.length; ++i)
            if (colonna.children[i].attivo === true)
                voci.push(colonna.children[i])
        return voci
    }

    // The arrows move among the entries that can be chosen, round the ends.
    function _sposta(passo) {
        const voci = _sceglibili()
        if (voci.length === 0)
            return
        const qui = voci.findIndex(v => v.activeFocus)
        voci[((qui < 0 ? (passo > 0 ? -1 : 0) : qui) + passo + voci.length) % voci.length].forceActiveFocus()
    }

    function _scegli(valore) {
        const scelta = alScelto
        alScelto = null
        close()
        if (typeof scelta === "function")
            scelta(valore)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 140; easing.type: Easing.OutQuad }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 140; easing.type: Easing.OutQuad }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 100 }
    }

    background: Item {
        OmbraMorbida {
            visible: (Piattaforma.leggero & 1) === 0
            anchors { fill: parent; margins: -margine }
            raggio: 12
            colore: "#66000000"
            scostamento: Qt.point(0, 8)
            sfocatura: 24
            soloFuori: true
        }
        Sagoma {
            anchors.fill: parent
            raggio: 12
            riempimento: "#F22C2C2E"
            anello: Qt.rgba(1, 1, 1, 0.08)
            spessoreAnello: 1
        }
    }

    // Never taller than the window: a long list of playlists scrolls.
    contentItem: Flickable {
        objectName: "scorrimentoMenu"
        implicitWidth: colonna.implicitWidth
        implicitHeight: Math.min(colonna.implicitHeight,
                                 Math.max(38, (menu.parent ? menu.parent.height : colonna.implicitHeight) - 16 - 2 * menu.padding))
        contentHeight: colonna.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: colonna
            Keys.onUpPressed: menu._sposta(-1)
            Keys.onDownPressed: menu._sposta(1)
            Repeater {
                model: menu.voci
                onItemAdded: (indice, voce) => menu._piuLarga = Math.max(menu._piuLarga, voce.implicitWidth)
                VoceMenu {
                    required property var modelData
                    width: menu._larghezza
                    valore: modelData.valore
                    icona: modelData.icona
                    etichetta: modelData.etichetta
                    colore: modelData.colore
                    attivaVoce: modelData.attiva
                    scegli: (v) => menu._scegli(v)
                }
            }
        }
    }
}
