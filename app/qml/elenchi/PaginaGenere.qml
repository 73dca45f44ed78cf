import QtQuick
import Ondalia

// The tracks of one genre family, by artist, above the genre grid.
PaginaElenco {
    id: pagina

    property string chiave
    property var libreria

    titolo: fonte.titolo
    sottotitolo: fonte.sottotitolo
    elenco: fonte.elenco
    figure: fonte.figure
    icona: "chitarre"
    scaricabile: true
    sottopagina: true
    testoVuoto: "Nessun brano."

    FonteElenco {
        id: fonte
        tipo: FonteElenco.Genere
        chiave: pagina.chiave
        libreria: pagina.libreria
    }
}
