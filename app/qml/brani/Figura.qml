import QtQuick
import QtQuick.Window
import Ondalia

// A picture that fills its box: decoded at `dimensione` pixels wide (by
// default the box's width on this screen), corners of `raggio`. The
// previous picture stays until the new one is ready; a missing one is the
// placeholder, never a broken image. Without `trattieni` only a new size of
// the same picture waits: a recycled row showing another track must not
// show the last one's picture meanwhile.
Item {
    id: figura

    property string sorgente
    property int dimensione: 0
    property real raggio: 0
    property int leggero: Piattaforma.leggero
    // Continuous-curvature corners; plain round ones for a circle.
    property bool continuo: (leggero & 2) === 0
    property bool trattieni: true
    // Without: a missing picture leaves the box see-through (what is below shows).
    property bool segnaposto: true
    property int dissolvenza: 220 // a new picture fading in

    readonly property int _larghezza: dimensione > 0 ? dimensione : Math.ceil(width * Screen.devicePixelRatio)
    readonly property int _altezza: width > 0 ? Math.round(_larghezza * height / width) : 0
    // Nothing is asked for a box still being laid out (a sliver of a pixel high).
    readonly property string _indirizzo: _larghezza > 0 && _altezza > 0
        ? CacheFigure.indirizzo(sorgente, _larghezza, _altezza, raggio * _larghezza / width, continuo, segnaposto)
        : ""
    property int _davanti: 0
    property string _mostrata // the source of the picture in front
    readonly property var _strati: [primo, secondo]

    on_IndirizzoChanged: _carica()
    Component.onCompleted: _carica()

    function _carica() {
        if (_indirizzo === "")
            return
        // A fade still running would clear the layer about to load.
        if (entrata.running) {
            entrata.stop()
            _strati[_davanti].opacity = 1
            _strati[1 - _davanti].source = ""
        }
        const dietro = _strati[1 - _davanti]
        if (_strati[_davanti].source.toString() === _indirizzo)
            return
        if (!trattieni && sorgente !== _mostrata) {
            _strati[_davanti].opacity = 0
            _strati[_davanti].source = ""
            _mostrata = ""
        }
        dietro.opacity = 0
        dietro.source = _indirizzo
        // Already in the cache: it shows at once, with no fade.
        if (dietro.status === Image.Ready)
            _mostra(dietro, false)
    }

    function _mostra(strato, sfuma) {
        if (strato.source.toString() !== _indirizzo)
            return
        const prima = _strati[_davanti]
        // A picture already in the pixmap cache is ready while its source is
        // being set, and is announced again by `_carica`: show it at once.
        if (prima === strato) {
            if (!sfuma && entrata.running) {
                entrata.stop()
                strato.opacity = 1
                _strati[1 - _davanti].source = ""
            }
            return
        }
        _davanti = _strati.indexOf(strato)
        _mostrata = sorgente
        strato.z = 1
        prima.z = 0
        if (sfuma && leggero === 0) {
            entrata.target = strato
            entrata.restart()
        } else {
            strato.opacity = 1
            prima.source = ""
        }
    }

    NumberAnimation {
        id: entrata
        property: "opacity"
        from: 0
        to: 1
        duration: figura.dissolvenza
        easing.type: Easing.OutQuad
        onFinished: {
            const dietro = figura._strati[1 - figura._davanti]
            if (dietro.source.toString() !== figura._indirizzo)
                dietro.source = ""
        }
    }

    Image {
        id: primo
        objectName: "strato0"
        anchors.fill: parent
        asynchronous: true
        smooth: true
        mipmap: false
        opacity: 0
        onStatusChanged: if (status === Image.Ready) figura._mostra(primo, true)
    }
    Image {
        id: secondo
        objectName: "strato1"
        anchors.fill: parent
        asynchronous: true
        smooth: true
        mipmap: false
        opacity: 0
        onStatusChanged: if (status === Image.Ready) figura._mostra(secondo, true)
    }
}
