import QtQuick
import Ondalia

// The tracks after the current one: heading with the shuffle button, the
// mirroring line, the reorderable list or "Niente in coda".
Item {
    id: vista

    readonly property var modello: Ascolto.coda
    readonly property alias lista: lista

    Item {
        id: testa
        width: parent.width
        height: 40
        Text {
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: "Prossimi brani"
            color: "white"
            font.family: "Inter"
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        Premibile {
            objectName: "mescola"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            width: 34
            height: 34
            forma: Premibile.Cerchio
            raggio: 17
            opacity: vista.modello.mescolabile ? 1 : 0.35
            azione: vista.modello.mescolabile ? () => vista.modello.mescola() : null
            Icona { anchors.centerIn: parent; nome: "mescola"; dimensione: 18 }
        }
    }

    Text {
        id: specchio
        objectName: "rigaSpecchio"
        anchors { top: testa.bottom; left: parent.left; right: parent.right; leftMargin: 8; rightMargin: 8 }
        visible: Lettore.inSpecchio && vista.modello.brani > 0
        height: visible ? implicitHeight + 6 : 0
        text: Ascolto.rigaSpecchio
        color: Qt.rgba(1, 1, 1, 0.6)
        font.family: "Inter"
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "nienteInCoda"
        anchors.centerIn: lista
        visible: vista.modello.brani === 0
        text: "Niente in coda"
        color: Qt.rgba(1, 1, 1, 0.5)
        font.family: "Inter"
        font.pixelSize: 14
    }

    ListView {
        id: lista
        objectName: "listaCoda"
        anchors { top: specchio.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: vista.modello
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 200

        delegate: Loader {
            id: voce
            required property int index
            required property bool intestazione
            required property bool mio
            required property int numero
            required property int indice
            required property string titolo
            required property string artista
            required property string copertina
            required property int durata
            width: lista.width
            z: item ? item.z : 0
            sourceComponent: intestazione ? intestazioneComp : rigaComp
            ListView.onReused: if (item && typeof item.rimetti === "function") item.rimetti()

            Component {
                id: intestazioneComp
                Item {
                    width: lista.width
                    height: voce.index === 0 ? 30 : 46
                    Text {
                        anchors { left: parent.left; leftMargin: 8; bottom: parent.bottom; bottomMargin: 6 }
                        text: voce.titolo
                        color: voce.mio ? Tema.accento : Qt.rgba(1, 1, 1, 0.6)
                        font.family: "Inter"
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                }
            }
            Component {
                id: rigaComp
                RigaCoda {
                    index: voce.index
                    numero: voce.numero
                    indice: voce.indice
                    titolo: voce.titolo
                    artista: voce.artista
                    copertina: voce.copertina
                    durata: voce.durata
                    modello: vista.modello
                    elenco: lista
                    yInLista: voce.y
                    modificabile: vista.modello.modificabile
                }
            }
        }

        displaced: Transition { NumberAnimation { properties: "y"; duration: 220; easing.type: Easing.OutCubic } }
        move: Transition { NumberAnimation { properties: "y"; duration: 220; easing.type: Easing.OutCubic } }
    }

    ControlloreMorbido { flickable: lista }
}
