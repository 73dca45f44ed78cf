import QtQuick

// Keeps `vista` at its top while its header grows (the insets and the rows
// arrive after the page opens), until it is scrolled by any means: a drag,
// the wheel, a key or a scroll bar. A list re-estimates its origin while it
// scrolls, so a hold ended only by a drag would jump back to the top.
QtObject {
    id: tieni

    required property Flickable vista
    property bool _inCima: true
    property bool _allaCima: false

    readonly property Connections _segui: Connections {
        target: tieni.vista
        function onMovementStarted() { tieni._inCima = false }
        function onContentYChanged() {
            if (tieni._inCima && !tieni._allaCima && tieni.vista.contentY > tieni.vista.originY + 0.5)
                tieni._inCima = false
        }
        function onOriginYChanged() {
            if (!tieni._inCima)
                return
            tieni._allaCima = true
            tieni.vista.positionViewAtBeginning()
            tieni._allaCima = false
        }
    }
}
