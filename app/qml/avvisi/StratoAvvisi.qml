import QtQuick
import Ondalia

// Notices over everything: the offline banner, the update offer and the
// latest transient notice, centred below the title bar. Only the pills
// take the pointer.
Item {
    id: strato
    property real margineAlto: 38
    readonly property alias logica: logica

    StatoAvvisi {
        id: logica
        stato: Stato
        lettore: Lettore
        inLinea: InLinea
        aggiornamenti: Aggiornamenti
    }

    Column {
        id: pile
        anchors.horizontalCenter: parent.horizontalCenter
        y: strato.margineAlto + 8
        spacing: 8
        readonly property real larghezzaMassima: Math.max(40, Math.min(520, strato.width - 32))

        Pastiglia {
            objectName: "bannerFuoriLinea"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: logica.fuoriLinea
            larghezzaMassima: pile.larghezzaMassima
            icona: "wifi-barrato"
            coloreIcona: "#FF9F0A"
            testo: logica.bannerCompatto ? "" : "Senza connessione · suonano i brani sul dispositivo"
            suggerimento: logica.bannerCompatto ? "Senza connessione" : ""
        }
        Pastiglia {
            objectName: "offerta"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: logica.offerta
            larghezzaMassima: pile.larghezzaMassima
            icona: "scarica-piena"
            coloreIcona: Tema.accento
            testo: logica.testoOfferta
            alTocco: () => logica.installa()
            allaChiusura: () => logica.ignoraOfferta()
        }
        Item {
            id: posto
            anchors.horizontalCenter: parent.horizontalCenter
            width: avviso.width
            height: avviso.height
            visible: avviso.testo !== ""

            Pastiglia {
                id: avviso
                objectName: "avviso"
                larghezzaMassima: pile.larghezzaMassima
                icona: "info"
                testo: ""
            }
        }
    }

    // A new notice slides and fades in from slightly above; leaving is the
    // same, reversed.
    Connections {
        target: logica
        function onAvvisoCambiato() {
            if (logica.avviso !== "") {
                uscita.stop()
                avviso.testo = logica.avviso
                entrata.restart()
            } else {
                entrata.stop()
                uscita.restart()
            }
        }
    }
    ParallelAnimation {
        id: entrata
        NumberAnimation { target: avviso; property: "opacity"; from: 0; to: 1; duration: 320; easing.type: Easing.OutCubic }
        NumberAnimation { target: avviso; property: "y"; from: -10; to: 0; duration: 320; easing.type: Easing.OutCubic }
    }
    SequentialAnimation {
        id: uscita
        ParallelAnimation {
            NumberAnimation { target: avviso; property: "opacity"; to: 0; duration: 320; easing.type: Easing.InCubic }
            NumberAnimation { target: avviso; property: "y"; to: -10; duration: 320; easing.type: Easing.InCubic }
        }
        ScriptAction { script: avviso.testo = "" }
    }
}
