import QtQuick
import Ondalia

// The window's own title bar: drag to move, double-click to maximise, and
// the three window buttons (closing goes through the program's close path).
Item {
    id: barra
    height: 36
    readonly property var finestra: Window.window

    DragHandler {
        target: null
        onActiveChanged: if (active && barra.finestra) barra.finestra.startSystemMove()
    }
    TapHandler {
        onDoubleTapped: barra.commutaMassimo()
    }

    function commutaMassimo() {
        if (!finestra)
            return
        if (finestra.visibility === Window.Maximized)
            finestra.showNormal()
        else
            finestra.showMaximized()
    }

    Row {
        anchors { right: parent.right; top: parent.top; rightMargin: 6; topMargin: 4 }
        spacing: 2

        Repeater {
            model: [
                { simbolo: "\u2013", azione: "riduci", nome: "Riduci a icona" },
                { simbolo: "\u25a1", azione: "massimo", nome: "Ingrandisci" },
                { simbolo: "\u2715", azione: "chiudi", nome: "Chiudi" }
            ]
            delegate: Rectangle {
                required property var modelData
                width: 40
                height: 28
                radius: 6
                color: sopra.hovered ? (modelData.azione === "chiudi" ? "#e5484d" : Qt.rgba(1, 1, 1, 0.12)) : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: modelData.nome

                Text {
                    anchors.centerIn: parent
                    text: parent.modelData.simbolo
                    color: Tema.testo
                    font: Tema.bodyMedium
                }
                HoverHandler { id: sopra }
                TapHandler {
                    onTapped: {
                        const f = barra.finestra
                        if (!f)
                            return
                        if (parent.modelData.azione === "riduci")
                            f.showMinimized()
                        else if (parent.modelData.azione === "massimo")
                            barra.commutaMassimo()
                        else
                            f.close()
                    }
                }
            }
        }
    }
}
