import QtQuick
import QtQuick.Window

// One icon of the set, square, in one colour. The colour's opacity becomes
// the item's, so fading an icon does not redraw it.
Image {
    id: icona

    property string nome
    property real dimensione: 20
    property color colore: "white"

    width: dimensione
    height: dimensione
    opacity: colore.a
    source: nome === "" ? "" : "image://icone/" + nome + "/" + Qt.rgba(colore.r, colore.g, colore.b, 1).toString().substring(1)
    sourceSize: Qt.size(Math.ceil(dimensione * Screen.devicePixelRatio), Math.ceil(dimensione * Screen.devicePixelRatio))
    fillMode: Image.PreserveAspectFit
    smooth: true
    cache: true
}
