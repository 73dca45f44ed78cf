import QtQuick
import Ondalia

// Previous, play or pause, next.
Row {
    id: comandi
    spacing: 28

    component Bottone: Premibile {
        id: bottone
        property string icona
        property real lato: 34
        width: lato * 1.8
        height: lato * 1.8
        forma: Premibile.Cerchio
        raggio: width / 2
        scalaPremuto: 0.85
        property alias simbolo: simbolo
        Icona {
            id: simbolo
            anchors.centerIn: parent
            nome: bottone.icona
            dimensione: bottone.lato
        }
    }

    Bottone {
        anchors.verticalCenter: parent.verticalCenter
        icona: "precedente"
        azione: () => Lettore.indietro()
    }
    Bottone {
        id: centrale
        objectName: "playPausa"
        anchors.verticalCenter: parent.verticalCenter
        icona: Lettore.staSuonando ? "pausa" : "play"
        lato: 46
        azione: () => Lettore.playPausa()
        // The symbol follows the playing state and nothing else.
        onIconaChanged: cambio.restart()
        NumberAnimation {
            id: cambio
            target: centrale.simbolo; property: "scale"; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutBack
        }
    }
    Bottone {
        anchors.verticalCenter: parent.verticalCenter
        icona: "avanti"
        azione: () => Lettore.avanti()
    }
}
