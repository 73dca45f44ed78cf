pragma Singleton
import QtQuick

// The one way every album and artist page is opened: on the nearest page
// navigator above `contesto`, with the page route and the instant flag.
QtObject {
    id: aperture

    // The pages by address, made when first needed: a singleton that named
    // the module's own types would depend on every file that imports it.
    property string paginaAlbum: "../elenchi/PaginaAlbum.qml"
    property string paginaArtista: "../elenchi/PaginaArtista.qml"
    property string paginaGenere: "../elenchi/PaginaGenere.qml"

    property var _componenti: ({})
    function _componente(file) {
        if (!_componenti[file])
            _componenti[file] = Qt.createComponent(Qt.resolvedUrl(file))
        return _componenti[file]
    }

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
        return n.apri(_componente(paginaAlbum), { album: album, libreria: libreria }, true)
    }

    function apriArtista(contesto, artista, libreria) {
        const n = navigatoreDi(contesto)
        if (!n || !artista || !artista.valido)
            return null
        return n.apri(_componente(paginaArtista), { artista: artista, libreria: libreria }, true)
    }

    // A genre family's page: instant in the wide layout, sliding in the
    // narrow one.
    function apriGenere(contesto, famiglia, libreria, istantanea) {
        const n = navigatoreDi(contesto)
        if (!n || !famiglia)
            return null
        return n.apri(_componente(paginaGenere), { chiave: famiglia.chiave, libreria: libreria }, istantanea)
    }
}
