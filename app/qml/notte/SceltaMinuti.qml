import QtQuick
import Ondalia

// How long the television's screen stays off in night mode. The stored
// choice (30 minutes when none) carries the tick and takes the focus first.
// `alScelto` gets the minutes; closing otherwise chooses nothing.
CartaDialogo {
    id: dialogo

    property var alScelto: null

    larghezza: 420

    onOpened: {
        for (let i = 0; i < scelte.count; ++i)
            if (scelte.itemAt(i).marcata)
                scelte.itemAt(i).forceActiveFocus(Qt.TabFocusReason)
    }

    Column {
        width: parent.width
        spacing: 6
        Row {
            spacing: 10
            Icona { anchors.verticalCenter: parent.verticalCenter; nome: "luna"; dimensione: 20; colore: Tema.accento }
            Text { text: "Modalità notte"; color: Tema.testo; font: Tema.titleMedium }
        }
        Text {
            text: "Schermo spento per…"
            color: Qt.rgba(1, 1, 1, 0.6)
            font: Tema.bodyMedium
            bottomPadding: 6
        }
        Repeater {
            id: scelte
            model: NotteTv.scelte()
            Premibile {
                required property var modelData
                readonly property bool marcata: modelData.marcata
                objectName: "minuti-" + modelData.minuti
                width: parent.width
                height: 44
                raggio: 12
                azione: () => {
                    const f = dialogo.alScelto
                    dialogo.alScelto = null
                    dialogo.close()
                    if (typeof f === "function")
                        f(modelData.minuti)
                }
                Text {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    text: modelData.etichetta
                    color: Tema.testo
                    font: Tema.bodyLarge
                }
                Icona {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    visible: marcata
                    nome: "spunta"
                    dimensione: 18
                    colore: Tema.accento
                }
            }
        }
    }
}
