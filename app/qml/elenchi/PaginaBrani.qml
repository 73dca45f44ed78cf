import QtQuick
import Ondalia

// Every track of the library, by title, following the state store's library
// so that tracks just added show. "Aggiungi" is there only when the program
// was online as the page opened, and only with an upload to start.
PaginaElenco {
    id: pagina

    property var libreria
    property var aggiungiCanzoni: null // the upload of files from this computer
    readonly property bool conAggiungi: _inLineaAllApertura && typeof aggiungiCanzoni === "function"

    property bool _inLineaAllApertura: false
    Component.onCompleted: _inLineaAllApertura = InLinea.valore

    titolo: fonte.titolo
    sottotitolo: fonte.sottotitolo
    elenco: fonte.elenco
    figure: fonte.figure
    icona: "note"
    testoVuoto: "Nessun brano."
    azioniExtra: conAggiungi ? aggiungi : null

    Connections {
        target: Stato
        function onCambiato() {
            if (pagina.libreria !== undefined && Stato.libreria.valida)
                pagina.libreria = Stato.libreria
        }
    }

    FonteElenco {
        id: fonte
        tipo: FonteElenco.Brani
        libreria: pagina.libreria
    }
    Component {
        id: aggiungi
        CapsulaAzione {
            objectName: "aggiungi"
            icona: "piu"
            testo: "Aggiungi"
            azione: pagina.aggiungiCanzoni
        }
    }
}
