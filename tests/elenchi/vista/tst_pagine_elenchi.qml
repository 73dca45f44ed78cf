import QtQuick
import QtTest
import Ondalia

// The list, album and artist pages play what they show, and the playlist
// page renames and deletes through the store, taking back what the server
// refuses.
Item {
    id: radice
    width: 1100
    height: 760

    Spazi.fonte: disposizione
    DisposizioneGuscio {
        id: disposizione
        larghezza: radice.width
    }
    Navigatore {
        id: navigatore
        anchors.fill: parent
    }

    Component { id: brani; PaginaBrani {} }
    Component { id: preferiti; PaginaPreferiti {} }
    Component { id: playlist; PaginaPlaylist {} }
    Component { id: genere; PaginaGenere {} }
    Component { id: scaricati; PaginaScaricati {} }
    Component { id: album; PaginaAlbum {} }
    Component { id: artista; PaginaArtista {} }

    TestCase {
        id: caso
        name: "PagineElenchi"
        when: windowShown

        property bool eliminata: false

        function init() {
            Banco.togliGuasti()
            Banco.inLinea(true)
            Banco.svuotaLettore()
            eliminata = false
            // A dialog still fading out takes the clicks.
            const d = MenuBrani._ultimo("dialogo")
            if (d)
                tryVerify(() => d.visible !== true, 3000)
        }

        function apri(componente, proprieta) {
            navigatore.sostituisciTutto(componente, proprieta || {})
            const p = navigatore.currentItem.pagina
            verify(p)
            waitForRendering(p)
            return p
        }

        // A child by name, once the list has laid it out.
        function parte(pagina, nome) {
            let trovato = null
            tryVerify(() => (trovato = findChild(pagina, nome)) !== null, 3000, nome)
            return trovato
        }

        function tocca(oggetto) {
            verify(oggetto.visible, oggetto.objectName + " is shown")
            mouseClick(oggetto)
        }

        function ultimoDialogo() {
            let d = null
            tryVerify(() => (d = MenuBrani._ultimo("dialogo")) !== null && d.opened)
            return d
        }

        // The name dialog answered with Return, and gone (it takes clicks while it fades).
        function rispondi(d, nome) {
            findChild(d.contentItem, "campoNome").text = nome
            keyClick(Qt.Key_Return)
            tryVerify(() => d.visible !== true, 2000)
        }

        function test_riga_suona_la_lista_della_pagina_da_se() {
            const p = apri(brani, { libreria: Stato.libreria })
            compare(p.titolo, "Brani")
            const n = p.elenco.count
            compare(n, 14)
            compare(p.sottotitolo, "14 brani · 0 min")
            tocca(parte(p, "riga3"))
            tryCompare(Lettore, "indice", 3)
            compare(Banco.idCoda().length, n)
            compare(Banco.titoliCoda()[3], p.elenco.brano(3).titolo)
            const titoli = Banco.titoliCoda()
            const ordinati = titoli.slice().sort((a, b) => a.toLowerCase() < b.toLowerCase() ? -1 : 1)
            compare(titoli, ordinati, "the page's order, by title")
        }

        function test_riproduci_e_casuale() {
            const p = apri(album, { album: Banco.album("Grande"), libreria: Stato.libreria })
            tocca(parte(p, "riproduci"))
            tryCompare(Lettore, "indice", 0)
            compare(Banco.titoliCoda(), ["Dieci 01", "Dieci 02", "Dieci 03", "Dieci 04", "Dieci 05", "Dieci 06", "Dieci 07"])

            Banco.svuotaLettore()
            tocca(parte(p, "casuale"))
            tryCompare(Banco.idCoda(), "length", 7)
            compare(Banco.titoliCoda().slice().sort(), ["Dieci 01", "Dieci 02", "Dieci 03", "Dieci 04", "Dieci 05", "Dieci 06", "Dieci 07"])
            compare(Lettore.indice, 0)
        }

        function test_elenco_vuoto_inerte() {
            Banco.preferiti([])
            const p = apri(preferiti)
            compare(p.sottotitolo, "0 brani")
            const testo = parte(p, "testoVuoto")
            verify(testo.visible)
            compare(testo.text, "Tocca il cuore su un brano per ritrovarlo qui, su tutti i tuoi dispositivi.")
            for (const nome of ["riproduci", "casuale"]) {
                const b = parte(p, nome)
                verify(!b.attivo, nome + " is inert")
                mouseClick(b)
            }
            wait(100)
            compare(Banco.idCoda().length, 0)
            verify(!parte(p, "scarica").visible, "no download button for an empty list")
        }

        function test_preferiti_seguono_lo_stato() {
            Banco.preferiti(["Onda", "Sera"])
            const p = apri(preferiti)
            tryCompare(p.elenco, "count", 2)
            compare(p.elenco.brano(0).titolo, "Sera", "the most recent first")
            verify(parte(p, "scarica").visible)
            Banco.preferiti([])
            tryCompare(p.elenco, "count", 0)
        }

        function test_sesto_brano_popolare() {
            const p = apri(artista, { artista: Elenchi.artistaDi(Stato.libreria, "dieci"), libreria: Stato.libreria })
            compare(p.dati.elenco.count, 10)
            parte(p, "popolare5")
            verify(!findChild(p, "popolare6"), "six rows of ten")
            tocca(parte(p, "popolare5"))
            tryCompare(Lettore, "indice", 5)
            compare(Banco.idCoda().length, 10)
            compare(Banco.titoliCoda()[5], p.dati.elenco.brano(5).titolo)

            Banco.svuotaLettore()
            tocca(parte(p, "suona"))
            tryCompare(Lettore, "indice", 0)
            compare(Banco.idCoda().length, 10)
        }

        function test_album_e_suo_artista() {
            const p = apri(album, { album: Banco.album("Grande"), libreria: Stato.libreria })
            compare(parte(p, "info").text, "Album · 2020 · Lossless")
            compare(parte(p, "piede").text, "7 brani, 0 min\n© 2020 Dieci")
            compare(apri(album, { album: Banco.album("Piccolo"), libreria: Stato.libreria }).dati.info, "Album")

            const q = apri(album, { album: Banco.album("Grande"), libreria: Stato.libreria })
            tocca(parte(q, "artista"))
            tryCompare(navigatore, "depth", 2)
            const a = navigatore.currentItem.pagina
            compare(a.artista.nome, "Dieci")
            compare(a.dati.album.length, 2)
            compare(a.dati.album[0].titolo, "Grande", "the album of most tracks first")
        }

        function test_genere() {
            const p = apri(genere, { chiave: "rock", libreria: Stato.libreria })
            compare(p.titolo, "Rock")
            compare(p.elenco.count, 7)
            verify(p.sottopagina)
        }

        function test_aggiungi_solo_in_linea() {
            let chiamate = 0
            const proprieta = { libreria: Stato.libreria, aggiungiCanzoni: () => { ++chiamate } }
            Banco.inLinea(false)
            let p = apri(brani, proprieta)
            wait(50)
            verify(!findChild(p, "aggiungi"), "offline: no Aggiungi")
            Banco.inLinea(true)
            wait(50)
            verify(!findChild(p, "aggiungi"), "decided when the page opened")
            p = apri(brani, proprieta)
            tocca(parte(p, "aggiungi"))
            compare(chiamate, 1)
        }

        function test_playlist_rinomina_ed_elimina() {
            const id = Banco.creaPlaylist("Giro", ["Onda", "Dieci 01"])
            verify(id !== "")
            const p = apri(playlist, { idPlaylist: id, alEliminata: () => { caso.eliminata = true } })
            compare(p.titolo, "Giro")
            compare(p.elenco.count, 2)
            tocca(parte(p, "rinomina"))
            const d = ultimoDialogo()
            compare(d.titolo, "Rinomina playlist")
            compare(findChild(d.contentItem, "campoNome").text, "Giro")
            rispondi(d, "Giro lungo")
            compare(p.titolo, "Giro lungo", "at once, before the server answers")
            tryVerify(() => Banco.titoloSulServer(id) === "Giro lungo", 5000)

            tocca(parte(p, "elimina"))
            tryVerify(() => eliminata, 5000, "back Home once the store has finished")
            verify(!Banco.playlistNelloStato(id))
            compare(Banco.titoloSulServer(id), undefined)
        }

        function test_rifiuti_del_server_tornano_indietro() {
            const id = Banco.creaPlaylist("Notte", ["Onda"])
            const p = apri(playlist, { idPlaylist: id, alEliminata: () => { caso.eliminata = true } })

            Banco.guasto({ prefisso: "/api/playlists/" + id, stato: 500, volte: 1 })
            tocca(parte(p, "rinomina"))
            const d = ultimoDialogo()
            rispondi(d, "Giorno")
            tryCompare(p, "titolo", "Notte", 5000, "the refused name is taken back")
            tryVerify(() => Stato.avviso.startsWith("Non sono riuscito a rinominare la playlist"))

            Banco.guasto({ prefisso: "/api/playlists/" + id, stato: 500, volte: 1 })
            tocca(parte(p, "elimina"))
            tryVerify(() => Stato.avviso.startsWith("Non sono riuscito a eliminare la playlist"), 5000)
            verify(Banco.playlistNelloStato(id), "the playlist is back")
            wait(100)
            verify(!eliminata, "a refused deletion leaves the page where it is")
            compare(p.titolo, "Notte")
            compare(p.elenco.count, 1)
        }

        function test_scarica_album_e_scaricati() {
            Banco.togliScaricati()
            const p = apri(album, { album: Banco.album("Piccolo"), libreria: Stato.libreria })
            const pulsante = parte(p, "scarica")
            compare(pulsante.stato.suggerimento, "Scarica per ascoltare senza rete")
            tocca(findChild(pulsante, "bottoneScarica"))
            verify(Banco.attendiScaricati(3))
            tryCompare(pulsante.stato, "completo", true)
            compare(pulsante.stato.suggerimento, "Scaricato: tocca per togliere")

            const s = apri(scaricati)
            compare(s.elenco.count, 3)
            verify(s.sottotitolo.startsWith("3 brani · "), s.sottotitolo)
            verify(!findChild(s, "scarica").visible, "no download button on the downloads page")

            Banco.inLinea(false)
            const q = apri(album, { album: Banco.album("Piccolo"), libreria: Stato.libreria })
            const completo = parte(q, "scarica")
            verify(completo.stato.abilitato, "offline, a complete list can still be removed")
            tocca(findChild(completo, "bottoneScarica"))
            const d = ultimoDialogo()
            compare(d.titolo, "Togliere i 3 brani scaricati?")
            mouseClick(findChild(d.contentItem, "conferma"))
            tryCompare(completo.stato, "completo", false)
            verify(!completo.stato.abilitato, "offline and not complete: disabled")
        }
    }
}
