import QtQuick
import Ondalia

// A page whose main vertical list scrolls smoothly with the mouse wheel: the
// page's own `listaPrincipale` when it declares one, otherwise the outermost
// vertical list found in it.
Scorrevole {
    id: pagina

    lista: contenuto === null ? null
        : contenuto.listaPrincipale !== undefined ? contenuto.listaPrincipale
        : Scorrimento.listaPrincipale(contenuto)
}
