import QtQuick
import Ondalia

// The television's top bar: the logo and name, the five tabs in a glass
// capsule in the middle, then the now-playing chip, night mode and the
// settings. The shell hands the focus to `schedaDi(pagina)`.
Item {
    id: barra

    required property StatoGuscio stato
    property var apriInAscolto: null
    property var apriNotte: null
    property var apriImpostazioni: null

    readonly property int scelta: RegoleTv.schedaDi(stato.indicePagina)
    readonly property var _voci: [
        { icona: "casa", etichetta: "Home" },
        { icona: "scintille", etichetta: "Novità" },
        { icona: "radio", etichetta: "Radio" },
        { icona: "album", etichetta: "Libreria" },
        { icona: "cerca", etichetta: "Cerca" },
    ]

    function scheda(indice) {
        return schede.itemAt(indice)
    }
    function _apri(indice) {
        const pagina = RegoleTv.paginaDi(indice)
        if (pagina === -2)
            stato._ricercaTelefono()
        else
            stato._vai(pagina)
    }

    implicitHeight: 48

    Row {
        id: marchio
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        spacing: 10
        LogoOndalia { lato: 30; anchors.verticalCenter: parent.verticalCenter }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Ondalia"
            color: "white"
            font.family: Tema.titleMedium.family
            font.pixelSize: 19
            font.weight: Font.Bold
        }
    }

    Glass {
        id: capsula
        // Centred, but never under the logo or the buttons on the right.
        x: Math.max(marchio.width + 16, Math.min((barra.width - width) / 2, destra.x - 16 - width))
        anchors.verticalCenter: parent.verticalCenter
        width: fila.implicitWidth + 8
        height: 48
        capsula: true
        fisso: true
        Row {
            id: fila
            anchors.centerIn: parent
            spacing: 0
            Repeater {
                id: schede
                model: barra._voci
                SchedaTv {
                    required property int index
                    required property var modelData
                    objectName: "schedaTv-" + index
                    icona: modelData.icona
                    etichetta: modelData.etichetta
                    scelta: barra.scelta === index
                    azione: () => barra._apri(index)
                }
            }
        }
    }

    Row {
        id: destra
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 10
        InRiproduzioneTv {
            objectName: "chipTv"
            anchors.verticalCenter: parent.verticalCenter
            apri: barra.apriInAscolto
        }
        BottoneVetro {
            objectName: "lunaTv"
            anchors.verticalCenter: parent.verticalCenter
            diametro: 44
            icona: "luna"
            Accessible.name: "Modalità notte"
            azione: () => { if (typeof barra.apriNotte === "function") barra.apriNotte() }
        }
        BottoneVetro {
            objectName: "ingranaggioTv"
            anchors.verticalCenter: parent.verticalCenter
            diametro: 44
            icona: "ingranaggio"
            Accessible.name: "Impostazioni"
            azione: () => { if (typeof barra.apriImpostazioni === "function") barra.apriImpostazioni() }
        }
    }
}
