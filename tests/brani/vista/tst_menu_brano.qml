import QtQuick
import QtTest
import Ondalia

// Every choice of the track menus ends in its operation, with its notice.
Item {
    id: radice
    width: 900
    height: 700

    Component {
        id: fabbricaRiga
        RigaBrano {
            width: 600
            height: 56
        }
    }

    SignalSpy { id: album; target: AzioniBrano; signalName: "apriAlbum" }
    SignalSpy { id: artista; target: AzioniBrano; signalName: "apriArtista" }

    TestCase {
        name: "MenuBrano"
        when: windowShown

        property var riga: null
        readonly property var elenco: Banco.elenco

        function init() {
            Banco.inLinea(true)
            Banco.svuotaLettore()
            Banco.togliGuasti()
            album.clear()
            artista.clear()
        }

        function nuovaRiga(i, playlist) {
            riga = createTemporaryObject(fabbricaRiga, radice, { brano: elenco.brano(i), lista: elenco, playlist: playlist || "" })
            return riga
        }

        // The first track that is not local and has this property.
        function indiceServer() {
            for (let i = 0; i < elenco.count; ++i)
                if (!elenco.brano(i).locale)
                    return i
            return -1
        }

        function voce(menu, valore) {
            const v = findChild(menu.contentItem, "voce-" + valore)
            verify(v, "the entry " + valore)
            return v
        }

        function scegli(menu, valore) {
            tryCompare(menu, "opened", true)
            mouseClick(voce(menu, valore))
            tryVerify(() => menu.visible !== true, 2000, "the menu closes once chosen")
        }

        // The menu opened now, over the window.
        function menuAperto(apri) {
            const menu = apri()
            verify(menu)
            tryCompare(menu, "opened", true)
            return menu
        }

        function vociDi(menu) {
            return menu.voci.map(v => v.valore)
        }

        function avvia(i) {
            AzioniBrano.riproduci(elenco, elenco.brano(i))
            verify(Banco.attendiSuono())
        }

        function test_play() {
            nuovaRiga(1)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "play")
            tryCompare(Lettore, "indice", 1)
            compare(Banco.idCoda().length, elenco.count)
        }

        function test_dopo_senza_musica_nessun_avviso() {
            const prima = Stato.avviso
            nuovaRiga(2)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "dopo")
            tryCompare(Banco.idCoda(), "length", 1)
            compare(Stato.avviso, prima, "nothing was playing: no notice")
        }

        function test_dopo_e_coda_con_avvisi() {
            avvia(0)
            nuovaRiga(2)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "dopo")
            compare(Stato.avviso, "Suona dopo questo brano: " + elenco.brano(2).titolo)
            compare(Banco.idCoda()[1], elenco.brano(2).id)

            // Two more of one's own: the third one waits after two others.
            for (const i of [3, 1]) {
                nuovaRiga(i)
                scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "coda")
            }
            compare(Banco.mieiInAttesa(), 3)
            compare(Stato.avviso, "In coda: " + elenco.brano(1).titolo + " (dopo 2 brani che hai aggiunto)")
        }

        function test_coda_il_secondo_dei_miei() {
            avvia(0)
            nuovaRiga(2)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "coda")
            compare(Stato.avviso, "Suona dopo questo brano: " + elenco.brano(2).titolo)
            nuovaRiga(3)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "coda")
            compare(Stato.avviso, "In coda: " + elenco.brano(3).titolo + " (dopo un altro brano che hai aggiunto)")
        }

        function test_brano_non_riproducibile_non_va_in_coda_ne_si_annuncia() {
            avvia(0)
            Banco.inLinea(false)
            const avviso = Stato.avviso
            const prima = Banco.idCoda().length
            const i = indiceServer()
            nuovaRiga(i)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "coda")
            compare(Banco.idCoda().length, prima)
            compare(Stato.avviso, avviso, "nothing was queued: nothing is announced")
            Banco.inLinea(true)
        }

        function test_radio() {
            nuovaRiga(0)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "radio")
            tryVerify(() => Banco.radioAccesa())
            tryCompare(Lettore.brano, "id", elenco.brano(0).id)
        }

        function test_preferito_andata_e_ritorno() {
            const i = indiceServer()
            nuovaRiga(i)
            let menu = menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)))
            compare(voce(menu, "pref").etichetta, "Aggiungi ai preferiti")
            scegli(menu, "pref")
            tryVerify(() => Banco.preferitoSulServer(elenco.brano(i).id), 5000)
            menu = menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)))
            compare(voce(menu, "pref").etichetta, "Togli dai preferiti")
            scegli(menu, "pref")
            tryVerify(() => !Banco.preferitoSulServer(elenco.brano(i).id), 5000)
        }

        function test_nuova_playlist_con_il_brano() {
            const i = indiceServer()
            nuovaRiga(i)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "pl")
            // The playlist menu opens at the same place.
            const dialogoNome = (() => {
                let seconda = null
                tryVerify(() => (seconda = ultimoMenu()) !== null && seconda.opened && seconda.voci[0].valore === "+")
                compare(seconda.voci[0].etichetta, "Nuova playlist…")
                scegli(seconda, "+")
                let d = null
                tryVerify(() => (d = ultimoDialogo()) !== null && d.opened)
                return d
            })()
            compare(dialogoNome.titolo, "Nuova playlist")
            keyClick(Qt.Key_S); keyClick(Qt.Key_E); keyClick(Qt.Key_R); keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            tryVerify(() => { const p = Banco.playlistSulServer("sera"); return p && p.length === 1 && p[0] === elenco.brano(i).id }, 5000)
        }

        function test_aggiungi_a_playlist_esistente_e_togli() {
            const i = indiceServer()
            Banco.creaPlaylistDirettamente("Mattina")
            const id = Banco.idPlaylist("Mattina")
            verify(id !== "")
            nuovaRiga(i)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "pl")
            let seconda = null
            tryVerify(() => (seconda = ultimoMenu()) !== null && seconda.opened && seconda.voci[0].valore === "+")
            scegli(seconda, id)
            tryVerify(() => { const p = Banco.playlistSulServer("Mattina"); return p && p.length === 1 }, 5000)

            // From the playlist's own row: "Togli da questa playlist".
            nuovaRiga(i, id)
            const menu = menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, id, Qt.point(5, 5)))
            compare(vociDi(menu)[vociDi(menu).length - 1], "togli")
            scegli(menu, "togli")
            tryVerify(() => { const p = Banco.playlistSulServer("Mattina"); return p && p.length === 0 }, 5000)
        }

        function test_creazione_fallita_non_aggiunge_nulla() {
            const i = indiceServer()
            const prima = Banco.playlistNelloStato()
            Banco.guasto({ prefisso: "/api/playlists", stato: 500, volte: 1 })
            nuovaRiga(i)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "pl")
            let seconda = null
            tryVerify(() => (seconda = ultimoMenu()) !== null && seconda.opened && seconda.voci[0].valore === "+")
            scegli(seconda, "+")
            let d = null
            tryVerify(() => (d = ultimoDialogo()) !== null && d.opened)
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Return)
            tryCompare(Stato, "avviso", "Non sono riuscito a creare la playlist.")
            wait(300)
            compare(Banco.playlistNelloStato(), prima)
            compare(Banco.playlistSulServer("x"), undefined)
        }

        function test_scarica_e_togli_il_download() {
            const i = indiceServer()
            const id = elenco.brano(i).id
            nuovaRiga(i)
            let menu = menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)))
            verify(vociDi(menu).indexOf("nonscaricare") < 0)
            scegli(menu, "scarica")
            verify(Banco.inArrivoOScaricato(id))
            verify(Banco.attendiScaricato(id))
            menu = menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)))
            verify(vociDi(menu).indexOf("scarica") < 0)
            scegli(menu, "nonscaricare")
            verify(!Banco.scaricato(id))
        }

        function test_album() {
            nuovaRiga(0)
            scegli(MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)), "album")
            compare(album.count, 1)
            compare(album.signalArguments[0][0].id, elenco.brano(0).id)
        }

        function test_scelta_dopo_che_la_riga_e_sparita() {
            const prima = Banco.idCoda().length
            nuovaRiga(2)
            menuAperto(() => MenuBrani.menuRiga(riga, riga.brano, elenco, "", Qt.point(5, 5)))
            riga.destroy()
            tryVerify(() => ultimoMenu() === null, 1000, "the menu goes with its row")
            compare(Banco.idCoda().length, prima)
        }

        function test_tastiera_nel_menu() {
            const timer = menuAperto(() => MenuBrani.menuTimer(radice, Qt.point(20, 20)))
            verify(voce(timer, "5").activeFocus, "the first entry takes the focus")
            keyClick(Qt.Key_Up)
            verify(voce(timer, "fine").activeFocus, "up from the first goes round to the last")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            verify(voce(timer, "10").activeFocus)
            keyClick(Qt.Key_Return)
            compare(Stato.avviso, "Riproduzione in pausa tra 10 minuti.")
        }

        function test_in_ascolto_timer() {
            avvia(0)
            let menu = menuAperto(() => MenuBrani.menuInAscolto(radice, Lettore.brano, Qt.point(20, 20)))
            compare(voce(menu, "timer").etichetta, "Timer di spegnimento…")
            scegli(menu, "timer")
            let timer = null
            tryVerify(() => (timer = ultimoMenu()) !== null && timer !== menu && timer.opened)
            compare(vociDi(timer), ["5", "10", "15", "30", "60", "fine"])
            scegli(timer, "15")
            compare(Stato.avviso, "Riproduzione in pausa tra 15 minuti.")
            verify(!isNaN(Lettore.fineTimer.getTime()))

            menu = menuAperto(() => MenuBrani.menuInAscolto(radice, Lettore.brano, Qt.point(20, 20)))
            compare(voce(menu, "timer").etichetta, "Timer di spegnimento (attivo)")
            menu.close()
            timer = menuAperto(() => MenuBrani.menuTimer(radice, Qt.point(20, 20)))
            compare(timer.voci[0].etichetta, "Si ferma fra 15 min")
            scegli(timer, "fine")
            compare(Stato.avviso, "La musica si ferma alla fine del brano.")
            verify(Lettore.fineBrano)
            timer = menuAperto(() => MenuBrani.menuTimer(radice, Qt.point(20, 20)))
            compare(timer.voci[0].etichetta, "Si ferma alla fine del brano")
            const avviso = Stato.avviso
            scegli(timer, "no")
            verify(!Lettore.fineBrano)
            compare(Stato.avviso, avviso, "no notice when the timer is cleared")
        }

        function test_in_ascolto_condividi_artista_info() {
            avvia(0)
            const b = Lettore.brano
            scegli(menuAperto(() => MenuBrani.menuInAscolto(radice, b, Qt.point(20, 20))), "condividi")
            compare(Stato.avviso, "Copiato: " + b.titolo)
            compare(Banco.clipboard(), "🎵 " + b.titolo + " — " + b.artista + " · su Ondalia\nhttps://ondalia.app/apps/ondalia")

            // Artists with no cover are not among the library's: nothing opens.
            let conPagina = null, senza = null
            for (let i = 0; i < elenco.count; ++i) {
                const x = elenco.brano(i)
                if (AzioniBrano.artistaDi(x) !== "") conPagina = conPagina || x
                else senza = senza || x
            }
            verify(conPagina && senza)
            let chiusa = 0
            scegli(menuAperto(() => MenuBrani.menuInAscolto(radice, senza, Qt.point(20, 20), () => ++chiusa)), "artista")
            compare(artista.count, 0)
            compare(chiusa, 0, "nothing to open: the now-playing view stays")
            scegli(menuAperto(() => MenuBrani.menuInAscolto(radice, conPagina, Qt.point(20, 20), () => ++chiusa)), "artista")
            compare(artista.count, 1)
            compare(artista.signalArguments[0][0], AzioniBrano.artistaDi(conPagina))
            compare(chiusa, 1, "the now-playing view closes before the page opens")

            scegli(menuAperto(() => MenuBrani.menuInAscolto(radice, b, Qt.point(20, 20))), "info")
            let scheda = null
            tryVerify(() => (scheda = ultimoDialogo()) !== null && scheda.opened)
            compare(scheda._righe[0].etichetta, "Album")
            verify(scheda._righe.some(r => r.etichetta === "Formato"))
            const album = findChild(scheda.contentItem, "valore-Album")
            mouseClick(album, 2, album.height / 2)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(Banco.clipboard(), scheda._righe[0].valore, "a value can be copied")
            mouseClick(findChild(scheda.contentItem, "chiudiInformazioni"))
            tryVerify(() => scheda.visible !== true, 2000, "closed and gone")
        }

        function test_menu_lungo_scorre_e_taglia() {
            const voci = []
            for (let i = 0; i < 40; ++i)
                voci.push({ valore: "p" + i, icona: "playlist", etichetta: i === 0 ? "x".repeat(300) : "Playlist " + i,
                            colore: "", attiva: true })
            const menu = MenuBrani.scegliAzione(radice, null, Qt.point(20, 20), voci, () => {})
            tryVerify(() => menu.opened)
            verify(menu.y >= 0 && menu.y + menu.height <= radice.height, "inside the window: " + menu.y + " " + menu.height)
            const etichetta = findChild(findChild(menu.contentItem, "voce-p0"), "etichetta")
            verify(etichetta.truncated, "a long title is cut with an ellipsis")
            verify(etichetta.width < menu.width)
            menu.close()
            tryVerify(() => ultimoMenu() === null)
        }

        // The latest pop-ups MenuBrani opened (null once gone).
        function ultimoMenu() { return MenuBrani._ultimo("menu") }
        function ultimoDialogo() { return MenuBrani._ultimo("dialogo") }
    }
}
