import QtQuick
import Ondalia

// The glass capsule over every page: cover, titles, the three buttons and
// a progress line. A tap opens the now-playing view while a track is current.
Item {
    id: mini

    property bool largo: false
    property var apri: null

    implicitHeight: 64

    Glass {
        anchors.fill: parent
        capsula: true
        sollevato: true
        riempimento: Qt.rgba(0.16, 0.16, 0.17, 0.82)
    }

    Premibile {
        id: superficie
        objectName: "superficieMini"
        anchors.fill: parent
        forma: Premibile.Capsula
        raggio: height / 2
        scalaPremuto: 0.985
        azione: Ascolto.haBrano && typeof mini.apri === "function" ? mini.apri : null

        Item {
            anchors.fill: parent

            Figura {
                id: copertina
                objectName: "copertinaMini"
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                raggio: 12
                dimensione: 88
                dissolvenza: 320
                sorgente: Ascolto.copertina
            }

            Column {
                id: testi
                anchors {
                    left: copertina.right; leftMargin: 12
                    right: bottoni.left; rightMargin: 8
                    verticalCenter: parent.verticalCenter
                }
                spacing: 2
                Text {
                    objectName: "titoloMini"
                    width: parent.width
                    text: Ascolto.titoloMini
                    color: "white"
                    font.family: "Inter"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    objectName: "artistaMini"
                    width: parent.width
                    visible: text !== ""
                    text: Ascolto.secondaRiga
                    color: Lettore.inSpecchio ? Tema.accento : Qt.rgba(1, 1, 1, 0.6)
                    font.family: "Inter"
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                // A new title fades in.
                property string _titolo: Ascolto.titolo
                on_TitoloChanged: dissolvenza.restart()
                NumberAnimation on opacity { id: dissolvenza; from: 0; to: 1; duration: 320; running: false }
            }

            Row {
                id: bottoni
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                spacing: 2
                opacity: Ascolto.haBrano ? 1 : 0.35

                component Bottone: Premibile {
                    id: bottone
                    property string icona
                    property real lato: 22
                    width: 40
                    height: 40
                    forma: Premibile.Cerchio
                    raggio: 20
                    scalaPremuto: 0.88
                    Icona {
                        anchors.centerIn: parent
                        nome: bottone.icona
                        dimensione: bottone.lato
                    }
                }
                Bottone {
                    visible: mini.largo
                    icona: "precedente"
                    lato: 18
                    azione: Ascolto.haBrano ? () => Lettore.indietro() : null
                }
                Bottone {
                    objectName: "playMini"
                    icona: Lettore.staSuonando ? "pausa" : "play"
                    lato: 26
                    azione: Ascolto.haBrano ? () => Lettore.playPausa() : null
                }
                Bottone {
                    icona: "avanti"
                    lato: 18
                    azione: Ascolto.haBrano ? () => Lettore.avanti() : null
                }
            }
        }
    }

    Rectangle {
        objectName: "progressoMini"
        x: 24
        anchors { bottom: parent.bottom; bottomMargin: 3 }
        height: 2
        radius: 1
        width: (parent.width - 48) * Lettore.avanzamento
        color: Qt.rgba(1, 1, 1, 0.75)
        visible: Ascolto.haBrano
    }
}
