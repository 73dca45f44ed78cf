import QtQuick
import QtTest
import Ondalia

// The pages as the user meets them: cards open and play, the home rows
// play from their place, the library page copes with thousands of
// playlists, and an empty library says so.
Item {
    id: radice
    width: 1200
    height: 900

    Spazi.fonte: disposizione
    DisposizioneGuscio {
        id: disposizione
        larghezza: radice.width
    }

    Navigatore {
        id: navigatore
        anchors.fill: parent
    }

    StatoGuscio {
        id: statoGuscio
        largo: disposizione.largo
    }

    Component { id: home; Home {} }
    Component { id: griglia; GrigliaAlbum {} }
    Component { id: artisti; GrigliaArtisti {} }
    Component { id: generi; GrigliaGeneri {} }
    Component { id: libreria; PaginaLibreria {} }
    Component { id: radio; PaginaRadio {} }
    Component { id: dispositivo; PaginaDispositivo {} }

    TestCase {
        name: "Pagine"
        when: windowShown

        function apri(componente, proprieta) {
            navigatore.sostituisciTutto(componente, proprieta)
            const pagina = navigatore.currentItem.pagina
            verify(pagina)
            waitForRendering(pagina)
            return pagina
        }

        function init() {
            Banco.svuotaLettore()
        }

        // Tests that read local files leave none behind; the window gets
        // its size back.
        function cleanup() {
            radice.width = 1200
            Banco.inLinea(true)
            Banco.fileLocali(false)
            if (Banco.braniLocali() > 0)
                Banco.rileggiLocali()
        }

        function conFileLocali() {
            Banco.fileLocali(true)
            Banco.rileggiLocali()
            compare(Banco.braniLocali(), 6)
        }

        function test_schedaApreLAlbum() {
            const pagina = apri(griglia, { libreria: Stato.libreria, titolo: "Album" })
            tryVerify(() => pagina.griglia.count > 0)
            const primo = pagina.modello.album(0)
            const scheda = findChild(pagina.griglia, "album-" + primo.titolo)
            verify(scheda)
            mouseClick(scheda, 40, 40)
            tryCompare(navigatore, "depth", 2)
            const aperta = navigatore.currentItem.pagina
            compare(aperta.album.titolo, primo.titolo)
            verify(aperta.album === primo, "the very album, through apriAlbum")
            compare(Banco.idCoda(), [], "opening does not play")
        }

        function test_suonaAlPassaggio() {
            const pagina = apri(griglia, { libreria: Stato.libreria, titolo: "Album" })
            tryVerify(() => pagina.griglia.count > 0)
            const album = pagina.modello.album(0)
            const scheda = findChild(pagina.griglia, "album-" + album.titolo)
            verify(!findChild(scheda, "suonaAlbum"), "no button, so no focus stop, until the pointer comes")
            mouseMove(scheda, 50, 50)
            let suona = null
            tryVerify(() => (suona = findChild(scheda, "suonaAlbum")) !== null && suona.attivo)
            tryCompare(suona.parent, "opacity", 1)
            mouseClick(suona)
            tryVerify(() => Banco.idCoda().length === album.numeroBrani)
            compare(navigatore.depth, 1, "the album page stays closed")
        }

        function test_perTeSuonaDalSuoPosto() {
            const pagina = apri(home, { libreria: Banco.libreriaPerTe() })
            const perTe = pagina.modello.perTe
            verify(perTe.count >= 2, "suggestions from today's arrival: " + perTe.count)
            const fila = findChild(pagina, "perTe")
            verify(fila.visible)
            const seconda = findChild(fila, "brano-" + perTe.brano(1).id)
            verify(seconda)
            mouseClick(seconda, 30, 30)
            const attesi = []
            for (let i = 0; i < perTe.count; ++i)
                attesi.push(perTe.brano(i).id)
            tryVerify(() => Banco.idCorrente() === perTe.brano(1).id)
            compare(Banco.idCoda(), attesi, "the whole list, from the card's place")
        }

        // Offline a card follows the track rows: dimmed and inert when its
        // track cannot play, and a tap plays the very track tapped. Here the
        // third card's track is downloaded and the second's is not.
        function test_carteSenzaRete_data() {
            return [{ tag: "perTe", pagina: home, fila: "perTe",
                      libreria: () => Banco.libreriaPerTe(),
                      brani: (p) => { const r = []; for (let i = 0; i < p.modello.perTe.count; ++i) r.push(p.modello.perTe.brano(i)); return r } },
                    { tag: "ripartiDa", pagina: radio, fila: "ripartiDa",
                      libreria: () => Banco.libreriaAscoltata(),
                      brani: (p) => p.modello.ripartiDa }]
        }
        function test_carteSenzaRete(dati) {
            const pagina = apri(dati.pagina, { libreria: dati.libreria() })
            const brani = dati.brani(pagina)
            verify(brani.length >= 3, "cards: " + brani.length)
            const fila = findChild(pagina, dati.fila)
            verify(fila.visible)
            const nonScaricato = brani[1].id, scaricato = brani[2].id
            verify(Banco.scarica(scaricato, true))
            const spenta = findChild(fila, "brano-" + nonScaricato)
            const accesa = findChild(fila, "brano-" + scaricato)
            compare(spenta.opacity, 1, "online every card plays")
            Banco.inLinea(false)
            tryCompare(spenta, "opacity", 0.38)
            compare(accesa.opacity, 1)
            mouseClick(spenta, 30, 30)
            wait(100)
            compare(Banco.idCoda(), [], "a card that cannot play does nothing")
            mouseClick(accesa, 30, 30)
            tryVerify(() => Banco.idCorrente() === scaricato, 5000, "the tapped track, not another")
            if (dati.tag === "ripartiDa")
                verify(Banco.radioAccesa(), "its radio")
            verify(Banco.scarica(scaricato, false))
        }

        // Shrinking the window takes the side bar's inset and part of the
        // margin away: every list follows at once, not only pages opened after.
        function test_listeDopoIlRestringimento_data() {
            return [{ tag: "album", pagina: griglia, proprieta: { titolo: "Album" } },
                    { tag: "artisti", pagina: artisti, proprieta: {} },
                    { tag: "generi", pagina: generi, proprieta: {} },
                    { tag: "dispositivo", pagina: dispositivo, proprieta: {} },
                    { tag: "home", pagina: home, proprieta: {} }]
        }
        function test_listeDopoIlRestringimento(dati) {
            const proprieta = Object.assign({ libreria: Stato.libreria }, dati.proprieta)
            const pagina = apri(dati.pagina, proprieta)
            const lista = pagina.listaPrincipale
            const larga = pagina.Spazi.sinistra + pagina.margine
            radice.width = 420
            tryVerify(() => !pagina.largo)
            waitForRendering(pagina)
            verify(pagina.Spazi.sinistra + pagina.margine < larga)
            compare(lista.contentX, -lista.leftMargin, "the page's list")
            if (dati.tag === "album") {
                tryVerify(() => lista.count > 0)
                const scheda = findChild(lista, "album-" + pagina.modello.album(0).titolo)
                compare(scheda.mapToItem(pagina, 0, 0).x, pagina.Spazi.sinistra + pagina.margine, "the first card")
            }
            if (dati.tag === "home") {
                const fila = findChild(pagina, "primaFila")
                compare(fila.lista.contentX, -fila.lista.leftMargin, "a row of cards")
            }
        }

        // Cards shown again at a size already decoded take their covers from
        // the cache at once; they must keep them (they came out black).
        function test_copertineDiNuovo() {
            for (const titolo of ["Novità", "Album"]) {
                const pagina = apri(griglia, { libreria: Stato.libreria, titolo: titolo })
                tryVerify(() => pagina.griglia.count > 0)
                const scheda = findChild(pagina.griglia, "album-" + pagina.modello.album(0).titolo)
                const figura = findChild(scheda, "strato0").parent
                tryVerify(() => { const s = findChild(figura, "strato" + figura._davanti)
                                  return s.status === Image.Ready && s.opacity === 1 && s.source.toString() === figura._indirizzo },
                          3000, titolo)
                wait(300)
                const s = findChild(figura, "strato" + figura._davanti)
                compare(s.source.toString(), figura._indirizzo, titolo + ": still there")
            }
        }

        function test_inEvidenzaRiproduceOMescola() {
            Banco.mescolaAlContrario()
            const pagina = apri(home, { libreria: Stato.libreria })
            const ids = Array.from(Banco.idAlbum(pagina.modello.inEvidenza))
            verify(ids.length >= 2, "an album of several tracks: " + ids.length)
            for (const [nome, attesi] of [["riproduciEvidenza", ids], ["casualeEvidenza", ids.slice().reverse()]]) {
                Banco.svuotaLettore()
                mouseClick(findChild(pagina, nome))
                tryVerify(() => JSON.stringify(Array.from(Banco.idCoda())) === JSON.stringify(attesi), 5000, nome)
                compare(navigatore.depth, 1, nome + ": the album page stays closed")
            }
        }

        function test_mixPerTeAvviaIlMix() {
            conFileLocali()
            Banco.mescolaAlContrario()
            const pagina = apri(home, { libreria: Stato.libreria })
            const fila = findChild(pagina, "mixPerTe")
            verify(fila.visible)
            const chiave = pagina.modello.mix[0].chiave
            const carta = findChild(fila, "mix-" + chiave)
            verify(carta)
            mouseClick(carta)
            const attesi = Array.from(Banco.idFamiglia(chiave)).reverse()
            compare(attesi.length, 3)
            tryVerify(() => JSON.stringify(Array.from(Banco.idCoda())) === JSON.stringify(attesi), 5000, chiave)
            verify(!Banco.radioAccesa())
        }

        function test_tesseraApreIlGenere() {
            conFileLocali()
            const pagina = apri(generi, { libreria: Stato.libreria })
            const tessera = findChild(pagina.listaPrincipale, "genere-pop")
            verify(tessera)
            mouseClick(tessera)
            tryCompare(navigatore, "depth", 2)
            compare(navigatore.currentItem.pagina.chiave, "pop")
        }

        function test_dispositivoRileggiECartelle() {
            Banco.fileLocali(true)
            const pagina = apri(dispositivo, { libreria: Stato.libreria })
            compare(pagina.griglia.count, 0)
            mouseClick(findChild(pagina, "rileggi"))
            tryCompare(pagina.modello, "count", 2, 10000, "the two local albums, once read")
            compare(findChild(pagina, "sottotitoloGriglia").text.indexOf("6 brani nella cartella "), 0)

            mouseClick(findChild(pagina, "cartelle"))
            let pannello = null
            tryVerify(() => (pannello = MenuBrani._ultimo("dialogo")) !== null && pannello.opened)
            compare(pannello.objectName, "pannelloImpostazioni")
            pannello.close()
            tryVerify(() => !pannello.visible)

            // A card opens its album in the library that holds it now: the
            // artist who came with the files has a page.
            const scheda = findChild(pagina.griglia, "album-Disco Pop")
            verify(scheda)
            mouseClick(scheda, 40, 40)
            tryCompare(navigatore, "depth", 2)
            verify(findChild(navigatore.currentItem.pagina, "artista").azione !== null)
        }

        function test_carteDiCircaCentottanta() {
            const pagina = apri(griglia, { libreria: Stato.libreria, titolo: "Album" })
            for (let l = 700; l <= 1400; l += 37) {
                radice.width = l
                const misura = pagina.largo ? 180 : 150
                const carta = pagina.griglia.cellWidth - 16
                verify(Math.abs(carta - misura) <= misura / 4, l + " wide: cards of " + carta)
            }
        }

        // Rows leave at the top and come back at the bottom with other
        // albums: every card shows the album of its place.
        function test_righeRiciclateInOrdine() {
            radice.height = 400
            const pagina = apri(griglia, { libreria: Banco.libreriaDiAlbum(300), titolo: "Album" })
            const lista = pagina.griglia
            tryVerify(() => lista.count > 0)
            const colonne = lista.misura.colonne
            for (const quota of [0, 0.37, 0.71, 1]) {
                lista.contentY = lista.originY + quota * (lista.contentHeight - lista.height)
                waitForRendering(lista)
                let controllate = 0
                const figli = lista.contentItem.children
                for (let k = 0; k < figli.length; ++k) {
                    const riga = figli[k]
                    if (riga.voci === undefined || !riga.visible)
                        continue
                    for (let i = 0; i < colonne; ++i) {
                        const n = riga.index * colonne + i
                        if (n >= pagina.modello.count)
                            break
                        verify(findChild(riga, "album-" + pagina.modello.album(n).titolo), "card " + n)
                        ++controllate
                    }
                }
                verify(controllate >= colonne, "at " + quota)
            }
            radice.height = 900
        }

        function test_homeVuota() {
            const pagina = apri(home, { libreria: Banco.libreriaVuota() })
            verify(findChild(pagina, "libreriaVuota").visible)
            for (const nome of ["inEvidenza", "primaFila", "novita", "tuoiArtisti", "delGiorno", "mixPerTe"]) {
                const parte = findChild(pagina, nome)
                verify(!parte || !parte.visible, nome)
            }
            compare(pagina.modello.saluto !== "", true)
        }

        function test_griglieVuote() {
            let pagina = apri(griglia, { libreria: Banco.libreriaVuota(), titolo: "Album", testoVuoto: "Nessun album" })
            verify(findChild(pagina, "testoVuoto").visible)
            pagina = apri(griglia, { libreria: Stato.libreria, titolo: "Album", testoVuoto: "Nessun album" })
            tryVerify(() => pagina.griglia.count > 0)
            verify(!findChild(pagina, "testoVuoto").visible, "only without albums")

            pagina = apri(generi, { libreria: Banco.libreriaVuota() })
            compare(findChild(pagina, "testoGeneri").text, "Dal genere scritto nei file")
            pagina = apri(artisti, { libreria: Banco.libreriaVuota() })
            compare(pagina.listaPrincipale.count, 0)
        }
    
        function test_libreriaDiDiecimilaPlaylist() {
            Banco.playlistLocali(10000)
            const pagina = apri(libreria, { stato: statoGuscio })
            const lista = pagina.listaPrincipale
            compare(lista.count, 10000)
            tryVerify(() => lista.contentY === lista.originY, 1000, "opened at its top, header shown")
            verify(!findChild(pagina, "nessunaPlaylist").visible)
            const riga = findChild(lista, "playlist-locale-0")
            verify(riga)
            let creati = 0
            for (let i = 0; i < lista.contentItem.children.length; ++i)
                if (String(lista.contentItem.children[i].objectName).startsWith("playlist-"))
                    ++creati
            verify(creati < 60, "rows are made as they show: " + creati)
            lista.positionViewAtEnd()
            tryVerify(() => findChild(lista, "playlist-locale-9999") !== null)
            Banco.ripristinaPlaylist()
            compare(lista.count, Banco.playlistNelloStato())
        }

        function test_libreriaSenzaPlaylistEPiu() {
            Banco.playlistLocali(0)
            const pagina = apri(libreria, { stato: statoGuscio })
            verify(findChild(pagina, "nessunaPlaylist").visible)
            compare(findChild(pagina, "nessunaPlaylist").text, "Nessuna playlist: creane una col +.")
            mouseClick(findChild(pagina, "nuovaPlaylist"))
            let dialogo = null
            tryVerify(() => (dialogo = MenuBrani._ultimo("dialogo")) !== null && dialogo.opened)
            compare(dialogo.titolo, "Nuova playlist")
            findChild(dialogo.contentItem, "campoNome").text = "Dalla libreria"
            mouseClick(findChild(dialogo.contentItem, "salva"))
            tryCompare(pagina.listaPrincipale, "count", 1)
            compare(navigatore.depth, 1, "the new playlist is not opened")
            verify(!findChild(pagina, "nessunaPlaylist").visible)
            // Its closing fade would take the next test's clicks.
            tryVerify(() => !dialogo.visible)
            Banco.ripristinaPlaylist()
        }

        function test_sezioniDellaLibreria() {
            const pagina = apri(libreria, { stato: statoGuscio })
            const artisti = findChild(pagina, "sezione-Artisti")
            verify(artisti)
            mouseClick(artisti)
            compare(statoGuscio.indicePagina, 3)
        }

        function test_radioPersonale() {
            const pagina = apri(radio, { libreria: Stato.libreria })
            const scheda = findChild(pagina, "radioPersonale")
            verify(scheda.visible)
            compare(findChild(pagina, "testoSeme").text, "Da \"" + pagina.modello.seme.titolo + "\"")
            mouseClick(scheda)
            tryVerify(() => Banco.idCoda().length > 0)
            compare(Banco.idCoda()[0], pagina.modello.seme.id, "the seed first, then its radio")
            verify(Banco.radioAccesa())
        }

        function test_dispositivoSenzaFileLocali() {
            const pagina = apri(dispositivo, { libreria: Stato.libreria })
            compare(pagina.griglia.count, 0)
            verify(findChild(pagina, "testoVuoto").visible)
            verify(findChild(pagina, "sottotitoloGriglia").text.startsWith("Nessun file audio trovato nella cartella "))
        }
    }

    Component {
        id: mosaici
        Mosaico {}
    }

    TestCase {
        name: "Mosaico"
        when: windowShown

        function test_quattroUnaNessuna() {
            const casi = [[["a", "b", "c", "d"], "mosaicoQuattro"], [["a", "b", "c"], "mosaicoUna"], [[], "mosaicoVuoto"]]
            for (const [figure, atteso] of casi) {
                const m = createTemporaryObject(mosaici, radice, { figure: figure, dimensione: 80 })
                verify(findChild(m, atteso), atteso)
            }
        }
    }
}
