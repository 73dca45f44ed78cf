pragma ComponentBehavior: Bound
import QtQuick
import Ondalia

// "Ascolta su": the account's devices, where the audio comes out, and this
// device's name. Lists the devices on opening and every 4 seconds.
CartaDialogo {
    id: pannello

    objectName: "pannelloDispositivi"
    larghezza: 380
    scalaIniziale: 0.95
    padding: 20

    readonly property var righe: RegoleDispositivi.righe(Telecomando.dispositivi, Telecomando.idDispositivo,
                                                         Telecomando.nome, Telecomando.idUscita)

    property bool _scelto: false // an answer to another panel's choice leaves this one open
    Connections {
        target: Telecomando
        function onAudioSpostato() { if (pannello._scelto) pannello.close() }
    }
    Timer {
        interval: 4000
        repeat: true
        running: pannello.opened
        onTriggered: Telecomando.elencaDispositivi()
    }
    onAboutToShow: Telecomando.elencaDispositivi()

    contentItem: Column {
        spacing: 12
        Item {
            width: parent.width
            height: chiudi.height
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: "Ascolta su"
                color: Tema.testo
                font: Tema.headlineSmall
            }
            BottoneVetro {
                id: chiudi
                anchors.right: parent.right
                diametro: 32
                icona: "croce"
                azione: () => pannello.close()
            }
        }
        Text {
            width: parent.width
            text: RegoleDispositivi.suggerimento(pannello.righe.length)
            color: Qt.rgba(1, 1, 1, 0.55)
            font: Tema.bodySmall
            wrapMode: Text.Wrap
        }
        Column {
            width: parent.width
            spacing: 4
            // Rows by place, made again only when their number changes: the
            // 4-second refresh changes them without taking the focus away.
            Repeater {
                model: pannello.righe.length
                RigaDispositivo {
                    required property int index
                    width: parent.width
                    riga: pannello.righe[index]
                    azione: () => {
                        pannello._scelto = true
                        Telecomando.spostaAudio(riga.id)
                    }
                }
            }
        }
        Premibile {
            objectName: "rinominaDispositivo"
            anchors.horizontalCenter: parent.horizontalCenter
            forma: Premibile.Capsula
            azione: () => MenuBrani.chiediNome(pannello.parent, { titolo: "Nome di questo dispositivo", iniziale: Telecomando.nome },
                                                (nome) => { if (nome !== null) Telecomando.rinominaDispositivo(nome) })
            Text {
                padding: 6
                text: "Rinomina questo dispositivo"
                color: Tema.accento
                font: Tema.bodySmall
            }
        }
    }
}
