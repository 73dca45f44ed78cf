pragma Singleton
import QtQuick

// The one way every album and artist page is opened: on the nearest page
// navigator above `contesto`, with the page route and the instant flag.
QtObject {
    id: aperture

    // By address, not by type: these pages open one another through here.
    property Component paginaAlbum: Qt.createComponent("../elenchi/PaginaAlbum.qml")
    property Component paginaArtista: Qt.createComponent("../elenchi/PaginaArtista.qml")
    property Component paginaGenere: Qt.createComponent("../elenchi/PaginaGenere.qml")

    function navigatoreDi(contesto) {
        for (let p = contesto; p; p = p.parent) {
            if (p.puoChiudere !== undefined && typeof p.apriIstantanea === "function")
                return p
        }
        return null
    }

    function apriAlbum(contesto, album, libreria) {
        const n = navigatoreDi(contesto)
        if (!n || !album || !album.valido)
            return null
        return n.apri(paginaAlbum, { album: album, libreria: libreria }, true)
    }

    function apriArtista(contesto, artista, libreria) {
        const n = navigatoreDi(contesto)
        if (!n || !artista || !artista.valido)
            return null
        return n.apri(paginaArtista, { artista: artista, libreria: libreria }, true)
    }

    // A genre family's page: instant in the wide layout, sliding in the
    // narrow one.
    function apriGenere(contesto, famiglia, libreria, istantanea) {
        const n = navigatoreDi(contesto)
        if (!n || !famiglia)
            return null
        return n.apri(paginaGenere, { chiave: famiglia.chiave, libreria: libreria }, istantanea)
    }
}
