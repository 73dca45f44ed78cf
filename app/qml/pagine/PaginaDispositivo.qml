import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// "Sul dispositivo": the albums with files of this machine, on the shared
// album grid, with the scan's state and its actions.
GrigliaAlbum {
    id: pagina

    readonly property alias dispositivo: dispositivo

    ModelloDispositivo {
        id: dispositivo
        libreria: pagina.libreria
        stato: Stato
        locali: Locali
    }
    ModelloAlbum {
        id: delDispositivo
        libreria: dispositivo.mostrata
        scelta: ModelloAlbum.Dispositivo
    }

    titolo: "Sul dispositivo"
    sottotitolo: dispositivo.sottotitolo
    testoVuoto: "I file MP3, FLAC, M4A e OGG della cartella Musica compaiono qui; altre cartelle si aggiungono dalle Impostazioni."
    modello: delDispositivo
    azioni: Row {
        spacing: 10
        BusyIndicator {
            visible: dispositivo.inLettura
            running: visible
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
        }
        CapsulaAzione {
            objectName: "rileggi"
            icona: "riprova"
            testo: "Rileggi"
            azione: dispositivo.inLettura ? null : () => dispositivo.rileggi()
        }
        CapsulaAzione {
            objectName: "cartelle"
            icona: "ingranaggio"
            testo: "Cartelle…"
            azione: () => MenuBrani.apriImpostazioni(pagina, null)
        }
    }
}
