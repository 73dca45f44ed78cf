pragma Singleton
import QtQuick
import Ondalia

// The track menus and the small dialogs, opened from anywhere in the
// window. `contesto` is the item that opens them: a menu goes away with it,
// so a choice made after it is gone is never carried out. Answers come
// through the callbacks; the entries and what each choice does are
// AzioniBrano's.
QtObject {
    id: menuBrani

    // Made when first needed, by address: a singleton that named the
    // module's own types would depend on every file that imports the module.
    property var _componenti: ({})
    function _crea(file, genitore, proprieta) {
        if (!_componenti[file])
            _componenti[file] = Qt.createComponent(Qt.resolvedUrl(file))
        const c = _componenti[file]
        if (c.status !== Component.Ready) {
            console.warn(c.errorString())
            return null
        }
        return c.createObject(genitore, proprieta)
    }

    // The latest menu and dialog, while they exist (tests find them here).
    property var _ultimoMenu: null
    property var _ultimoDialogo: null
    function _ultimo(tipo) {
        return tipo === "menu" ? _ultimoMenu : _ultimoDialogo
    }

    function _radice(contesto) {
        let r = contesto
        while (r.parent)
            r = r.parent
        return r
    }

    // Shows `azioni` at `punto` (in `contesto`'s coordinates); `alScelto`
    // gets the chosen valore.
    function scegliAzione(contesto, brano, punto, azioni, alScelto) {
        const radice = _radice(contesto)
        const dove = contesto.mapToItem(radice, punto.x, punto.y)
        const menu = _crea("MenuAzioni.qml", contesto, { parent: radice, voci: azioni, punto: Qt.point(dove.x, dove.y), alScelto: alScelto })
        _ultimoMenu = menu
        menu.open()
        return menu
    }

    // The context menu of a row of `lista`; `playlist` is the id of the
    // playlist the row belongs to, or ""; `indice` the row's place in `lista`.
    function menuRiga(contesto, brano, lista, playlist, punto, indice) {
        return scegliAzione(contesto, brano, punto, AzioniBrano.vociRiga(brano, playlist), (valore) => {
            if (valore === "pl")
                menuPlaylist(contesto, brano, punto)
            else
                AzioniBrano.sceltaRiga(valore, brano, lista, playlist, indice === undefined ? -1 : indice)
        })
    }

    function menuPlaylist(contesto, brano, punto) {
        return scegliAzione(contesto, brano, punto, AzioniBrano.vociPlaylist(), (valore) => {
            if (valore === "+")
                chiediNome(contesto, {}, (nome) => { if (nome !== null) AzioniBrano.creaEAggiungi(nome, brano) })
            else
                AzioniBrano.aggiungiAPlaylist(valore, brano)
        })
    }

    // The now-playing view's menu; `chiudi`, when given, closes that view
    // before a page opens.
    function menuInAscolto(contesto, brano, punto, chiudi) {
        if (!brano || !brano.valido)
            return null
        return scegliAzione(contesto, brano, punto, AzioniBrano.vociInAscolto(brano), (valore) => {
            if (valore === "timer")
                menuTimer(contesto, punto)
            else if (valore === "info")
                informazioni(contesto, brano)
            else {
                const pagina = valore === "album" || (valore === "artista" && AzioniBrano.artistaDi(brano) !== "")
                if (pagina && typeof chiudi === "function")
                    chiudi()
                AzioniBrano.sceltaInAscolto(valore, brano)
            }
        })
    }

    function menuTimer(contesto, punto) {
        return scegliAzione(contesto, null, punto, AzioniBrano.vociTimer(), (valore) => AzioniBrano.sceltaTimer(valore))
    }

    function informazioni(contesto, brano) {
        const radice = _radice(contesto)
        const scheda = _crea("../dialoghi/SchedaInformazioni.qml", radice, { parent: radice, brano: brano })
        _ultimoDialogo = scheda
        scheda.open()
        return scheda
    }

    // `opzioni`: { iniziale: "", titolo: "Nuova playlist" }. `alNome` gets the
    // name or null.
    function chiediNome(contesto, opzioni, alNome) {
        const radice = _radice(contesto)
        const proprieta = { parent: radice, alNome: alNome }
        if (opzioni && opzioni.iniziale !== undefined)
            proprieta.iniziale = opzioni.iniziale
        if (opzioni && opzioni.titolo !== undefined)
            proprieta.titolo = opzioni.titolo
        const dialogo = _crea("../dialoghi/ChiediNome.qml", radice, proprieta)
        _ultimoDialogo = dialogo
        dialogo.open()
        return dialogo
    }

    // `opzioni`: { distruttiva: true }. `alRisposta` gets true or false.
    function conferma(contesto, titolo, testo, etichetta, opzioni, alRisposta) {
        const radice = _radice(contesto)
        const dialogo = _crea("../dialoghi/Conferma.qml", radice, {
            parent: radice, titolo: titolo, testo: testo, etichetta: etichetta,
            distruttiva: !(opzioni && opzioni.distruttiva === false), alRisposta: alRisposta
        })
        _ultimoDialogo = dialogo
        dialogo.open()
        return dialogo
    }

    // The online song search, filled with `testo`; a search it started
    // reloads the library even when the dialog has been closed meanwhile.
    function cercaCanzone(contesto, testo) {
        const radice = _radice(contesto)
        const dialogo = _crea("CercaCanzone.qml", radice, { parent: radice, iniziale: testo || "" })
        _ultimoDialogo = dialogo
        dialogo.open()
        return dialogo
    }

    // "Ascolta su": the account's devices.
    function apriDispositivi(contesto) {
        const radice = _radice(contesto)
        const pannello = _crea("../dialoghi/PannelloDispositivi.qml", radice, { parent: radice })
        _ultimoDialogo = pannello
        pannello.open()
        return pannello
    }

    // The settings panel, 440 wide; `esci(altroAccount)` signs out.
    function apriImpostazioni(contesto, esci) {
        const radice = _radice(contesto)
        const pannello = _crea("../impostazioni/PannelloImpostazioni.qml", radice, { parent: radice, esci: esci })
        _ultimoDialogo = pannello
        pannello.open()
        return pannello
    }
}
