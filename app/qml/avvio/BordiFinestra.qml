import QtQuick

// The window has no frame of the system's: its edges and corners resize it.
Item {
    id: bordi
    readonly property int spessore: 6

    component Bordo: Item {
        id: bordo
        required property int lati
        required property int cursore
        HoverHandler { cursorShape: bordo.cursore }
        DragHandler {
            target: null
            onActiveChanged: if (active && bordo.Window.window)
                                 bordo.Window.window.startSystemResize(bordo.lati)
        }
    }

    Bordo { lati: Qt.LeftEdge; cursore: Qt.SizeHorCursor
            x: 0; y: bordi.spessore; width: bordi.spessore; height: bordi.height - 2 * bordi.spessore }
    Bordo { lati: Qt.RightEdge; cursore: Qt.SizeHorCursor
            x: bordi.width - bordi.spessore; y: bordi.spessore; width: bordi.spessore; height: bordi.height - 2 * bordi.spessore }
    Bordo { lati: Qt.TopEdge; cursore: Qt.SizeVerCursor
            x: bordi.spessore; y: 0; width: bordi.width - 2 * bordi.spessore; height: bordi.spessore }
    Bordo { lati: Qt.BottomEdge; cursore: Qt.SizeVerCursor
            x: bordi.spessore; y: bordi.height - bordi.spessore; width: bordi.width - 2 * bordi.spessore; height: bordi.spessore }
    Bordo { lati: Qt.TopEdge | Qt.LeftEdge; cursore: Qt.SizeFDiagCursor
            x: 0; y: 0; width: bordi.spessore; height: bordi.spessore }
    Bordo { lati: Qt.TopEdge | Qt.RightEdge; cursore: Qt.SizeBDiagCursor
            x: bordi.width - bordi.spessore; y: 0; width: bordi.spessore; height: bordi.spessore }
    Bordo { lati: Qt.BottomEdge | Qt.LeftEdge; cursore: Qt.SizeBDiagCursor
            x: 0; y: bordi.height - bordi.spessore; width: bordi.spessore; height: bordi.spessore }
    Bordo { lati: Qt.BottomEdge | Qt.RightEdge; cursore: Qt.SizeFDiagCursor
            x: bordi.width - bordi.spessore; y: bordi.height - bordi.spessore; width: bordi.spessore; height: bordi.spessore }
}
