import QtQuick
import Ondalia

// What is downloaded on this computer, by artist; follows the archive.
PaginaElenco {
    titolo: fonte.titolo
    sottotitolo: fonte.sottotitolo
    elenco: fonte.elenco
    figure: fonte.figure
    icona: "scarica-piena"
    testoVuoto: "Scarica un album o una playlist (la freccia accanto a \"Casuale\") per ascoltarli anche senza rete."

    FonteElenco {
        id: fonte
        tipo: FonteElenco.Scaricati
        stato: Stato
        archivio: Archivio
    }
}
