import QtQuick
import Ondalia

// The floating back button over a page: it closes the page when its
// navigator can close one, and does nothing on the first page.
BottoneVetro {
    id: indietro

    // The page's content insets (a Spazi value, or any object with
    // `sinistra` and `alto`).
    property var spazi: ({ sinistra: 0, alto: 0 })
    property real margine: 0
    // The navigator to close a page of; by default the nearest one above.
    property Item navigatore: null

    function _navigatore() {
        if (navigatore)
            return navigatore
        for (let p = parent; p; p = p.parent) {
            if (p.puoChiudere !== undefined && typeof p.chiudi === "function")
                return p
        }
        return null
    }

    x: spazi.sinistra + margine - 8
    y: spazi.alto + 12
    diametro: 40
    icona: "indietro"
    azione: function() {
        const n = indietro._navigatore()
        if (n && n.puoChiudere)
            n.chiudi()
    }
}
