import QtQuick
import Ondalia

// The favourite tracks, the most recently added first; follows the store.
PaginaElenco {
    titolo: fonte.titolo
    sottotitolo: fonte.sottotitolo
    elenco: fonte.elenco
    figure: fonte.figure
    icona: "cuore-pieno"
    scaricabile: true
    testoVuoto: "Tocca il cuore su un brano per ritrovarlo qui, su tutti i tuoi dispositivi."

    FonteElenco {
        id: fonte
        tipo: FonteElenco.Preferiti
        stato: Stato
    }
}
