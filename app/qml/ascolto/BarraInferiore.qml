import QtQuick
import Ondalia

// Lyrics, sleep timer, output device, and the queue (narrow) or night mode
// (television).
Row {
    id: barra

    property string vista
    property bool stretto: false
    property var cambiaVista: null
    property var menuTimer: null
    property var apriDispositivi: null
    property var apriNotteTv: null

    spacing: 18

    function _chiama(f, ...argomenti) {
        if (typeof f === "function")
            f(...argomenti)
    }

    BottoneBarra {
        objectName: "bottoneTesto"
        icona: "testo"
        suggerimento: "Testo"
        evidenziato: barra.vista === "testo"
        azione: () => barra._chiama(barra.cambiaVista, "testo")
    }
    BottoneBarra {
        id: timer
        objectName: "bottoneTimer"
        icona: "timer"
        suggerimento: "Timer di spegnimento"
        evidenziato: Ascolto.timerAttivo
        azione: () => barra._chiama(barra.menuTimer, timer, Qt.point(0, timer.height))
    }
    BottoneBarra {
        objectName: "bottoneUscita"
        icona: "altoparlante"
        suggerimento: "Ascolta su"
        evidenziato: Lettore.inSpecchio
        azione: () => barra._chiama(barra.apriDispositivi)
    }
    BottoneBarra {
        objectName: "bottoneCoda"
        visible: barra.stretto
        icona: "coda"
        suggerimento: "Coda"
        evidenziato: barra.vista === "coda"
        azione: () => barra._chiama(barra.cambiaVista, "coda")
    }
    BottoneBarra {
        objectName: "bottoneNotte"
        visible: Piattaforma.tv
        icona: "luna"
        suggerimento: "Modalità notte"
        azione: () => barra._chiama(barra.apriNotteTv)
    }
}
