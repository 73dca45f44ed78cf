import QtQuick
import Ondalia

// The current cover behind the views, decoded tiny so it reads as a blur:
// the previous picture stays while the next loads, then they cross-fade
// over `dissolvenza` ms; nothing when there is none or it fails.
Item {
    id: copertina

    property string sorgente
    property int dimensione: 64
    property int dissolvenza: 320

    property Image _mostrata: null
    readonly property bool vuota: _mostrata === null

    // Through the program's one picture cache, like every other picture.
    function _indirizzo(s) {
        return s === "" ? "" : CacheFigure.indirizzo(s, dimensione, dimensione, 0, false)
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
        asynchronous: true
        opacity: copertina._mostrata === seconda ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: copertina.dissolvenza; easing.type: Easing.OutCubic } }
        onStatusChanged: copertina._pronta(seconda)
    }
}
