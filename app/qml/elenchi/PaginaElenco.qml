import QtQuick
import Ondalia

// The page of a list of tracks: mosaic, title, count line, play, shuffle
// and download, then one row per track, recycled as it scrolls.
Item {
    id: pagina

    property string titolo
    property string sottotitolo
    property ElencoBrani elenco: null
    property var figure: []               // the mosaic's pictures
    property string icona: "note"
    property string playlist: ""          // handed to every row's menu
    property Component azioniExtra: null  // after the standard buttons
    property string testoVuoto
    property bool scaricabile: false
    property bool sottopagina: false

    readonly property alias listaPrincipale: vista
    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property bool vuoto: !elenco || elenco.count === 0

    ListView {
        id: vista
        objectName: "lista"
        anchors.fill: parent
        model: pagina.elenco
        reuseItems: true
        cacheBuffer: 600
        boundsBehavior: Flickable.DragAndOvershootBounds

        // The header grows as its texts and buttons are laid out, which would
        // leave the list scrolled by the difference: while the page opens,
        // the list stays at its top.
        property bool inApertura: true
        Timer { running: true; interval: 500; onTriggered: vista.inApertura = false }

        header: TestataElenco {
            paginaElenco: vista.parent // the page; handing `pagina` itself fails its type check in 6.4
            width: vista.width
            onHeightChanged: if (vista.inApertura) Qt.callLater(vista.positionViewAtBeginning)
        }

        delegate: RigaBrano {
            required property var model
            required property int index
            objectName: "riga" + index
            brano: Elenchi.copia(model.brano)
            x: pagina.Spazi.sinistra + pagina.margine - 10
            width: Math.max(0, vista.width - pagina.Spazi.sinistra - pagina.Spazi.destra - 2 * (pagina.margine - 10))
            conCopertina: true
            lista: pagina.elenco
            indice: index
            playlist: pagina.playlist
        }

        footer: Item {
            width: vista.width
            height: pagina.Spazi.basso + 24
        }
    }

    PulsanteIndietro {
        visible: pagina.sottopagina
        spazi: pagina.Spazi
        margine: pagina.margine
    }
}
