import QtQuick
import Ondalia

// An open playlist, following the store: renamed and deleted from here.
PaginaElenco {
    id: pagina

    property string idPlaylist
    property var alEliminata: null // once the store has deleted it

    titolo: fonte.titolo
    sottotitolo: fonte.sottotitolo
    elenco: fonte.elenco
    figure: fonte.figure
    icona: "playlist"
    playlist: idPlaylist
    scaricabile: true
    testoVuoto: "Playlist vuota: aggiungi brani dal menu di un brano (tasto destro, o tieni premuto)."
    azioniExtra: modifica

    FonteElenco {
        id: fonte
        tipo: FonteElenco.Playlist
        chiave: pagina.idPlaylist
        stato: Stato
        onEliminata: if (typeof pagina.alEliminata === "function") pagina.alEliminata()
    }

    Component {
        id: modifica
        Row {
            spacing: 8
            BottoneVetro {
                objectName: "rinomina"
                diametro: 42
                icona: "matita"
                azione: () => MenuBrani.chiediNome(pagina, { titolo: "Rinomina playlist", iniziale: fonte.titolo },
                                                   (nome) => { if (nome !== null) fonte.rinomina(nome) })
            }
            BottoneVetro {
                objectName: "elimina"
                diametro: 42
                icona: "cestino"
                coloreIcona: "#FF453A"
                azione: () => fonte.elimina()
            }
        }
    }
}
