import QtQuick
import Ondalia

// The window's own title bar: drag to move, double-click to maximise or
// restore, and the three window buttons. Closing asks the window to close,
// which goes through the program's close path.
Item {
    id: barra
    implicitHeight: 38
    readonly property var finestra: Window.window

    function commutaMassimo() {
        if (!finestra)
            return
        if (finestra.visibility === Window.Maximized)
            finestra.showNormal()
        else
            finestra.showMaximized()
    }

    // The empty part only: a double click on a window button is two clicks.
    Item {
        objectName: "areaVuota"
        anchors { left: parent.left; right: comandi.left; top: parent.top; bottom: parent.bottom }
        DragHandler {
            target: null
            onActiveChanged: if (active && barra.finestra) barra.finestra.startSystemMove()
        }
        TapHandler {
            onDoubleTapped: barra.commutaMassimo()
        }
    }

    Row {
        id: comandi
        anchors { right: parent.right; top: parent.top }

        ComandoFinestra {
            icona: "meno"
            azione: () => barra.finestra && barra.finestra.showMinimized()
            Accessible.name: "Riduci a icona"
        }
        ComandoFinestra {
            icona: "quadrato"
            azione: () => barra.commutaMassimo()
            Accessible.name: "Ingrandisci"
        }
        ComandoFinestra {
            icona: "croce"
            pericolo: true
            azione: () => barra.finestra && barra.finestra.close()
            Accessible.name: "Chiudi"
        }
    }
}
