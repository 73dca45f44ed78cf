import QtQuick
import Ondalia

// The current cover behind the views, decoded tiny so it reads as a blur:
// the previous picture stays while the next loads, then they cross-fade
// over `dissolvenza` ms; nothing (or, with `segnaposto`, a grey box with a
// note) when there is none or it fails.
Item {
    id: copertina

    property string sorgente
    property int dimensione: 64
    property real raggio: 0
    property int dissolvenza: 320
    property bool segnaposto: true

    property Image _mostrata: null
    readonly property bool vuota: _mostrata === null

    function _indirizzo(s) {
        if (s === "" || s.startsWith("http") || s.startsWith("qrc:") || s.startsWith("file:") || s.startsWith("image:"))
            return s
        if (s.startsWith("assets/"))
            return "qrc:/" + s
        return "file://" + s
    }

    function _carica() {
        const libera = _mostrata === prima ? seconda : prima
        if (sorgente === "") {
            _mostrata = null
            return
        }
        libera.source = _indirizzo(sorgente)
        if (libera.status === Image.Ready)
            _mostrata = libera
    }
    onSorgenteChanged: _carica()
    Component.onCompleted: _carica()

    Rectangle {
        anchors.fill: parent
        visible: copertina.segnaposto && copertina.vuota
        radius: copertina.raggio
        color: "#3A3A3C"
        Icona {
            anchors.centerIn: parent
            nome: "note"
            dimensione: Math.max(12, Math.min(parent.width, parent.height) * 0.4)
            colore: Qt.rgba(1, 1, 1, 0.55)
        }
    }

    function _pronta(strato) {
        if (strato.status === Image.Ready && strato.source.toString() === _indirizzo(sorgente))
            _mostrata = strato
        else if (strato.status === Image.Error && _mostrata !== strato)
            _mostrata = null
    }

    Image {
        id: prima
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(copertina.dimensione, copertina.dimensione)
        asynchronous: true
        opacity: copertina._mostrata === prima ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: copertina.dissolvenza; easing.type: Easing.OutCubic } }
        onStatusChanged: copertina._pronta(prima)
    }
    Image {
        id: seconda
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(copertina.dimensione, copertina.dimensione)
        asynchronous: true
        opacity: copertina._mostrata === seconda ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: copertina.dissolvenza; easing.type: Easing.OutCubic } }
        onStatusChanged: copertina._pronta(seconda)
    }
}
