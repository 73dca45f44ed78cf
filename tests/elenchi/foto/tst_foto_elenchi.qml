import QtQuick
import QtTest
import Ondalia

// Pictures of the list, album and artist pages to look at, not a test. Under
// Xvfb: ONDALIA_FOTO=<folder> xvfb-run -a -s "-screen 0 1400x1000x24"
//   build/tests/test_vista_elenchi -platform xcb -input tests/elenchi/foto
Rectangle {
    id: radice
    width: 1100
    height: 760
    color: Tema.sfondo

    Spazi.fonte: disposizione
    DisposizioneGuscio {
        id: disposizione
        larghezza: radice.width
    }
    Navigatore {
        id: navigatore
        anchors.fill: parent
    }
    // Where the shell's sidebar would be.
    Rectangle {
        visible: disposizione.largo
        x: 12; y: 40; width: 248; height: radice.height - 52
        radius: 20
        color: "#14FFFFFF"
    }

    Component { id: brani; PaginaBrani {} }
    Component { id: preferiti; PaginaPreferiti {} }
    Component { id: playlist; PaginaPlaylist {} }
    Component { id: genere; PaginaGenere {} }
    Component { id: scaricati; PaginaScaricati {} }
    Component { id: album; PaginaAlbum {} }
    Component { id: artista; PaginaArtista {} }

    TestCase {
        name: "FotoElenchi"
        when: windowShown

        readonly property string cartella: Banco.cartellaFoto()

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
            Banco.svuotaLettore()
            Banco.inLinea(true)
        }

        function misura(l, a) {
            radice.width = l
            radice.height = a
            radice.Window.window.width = l
            radice.Window.window.height = a
        }

        // The page in both layouts.
        function fotografa(nome, componente, proprieta) {
            for (const [l, a, tipo] of [[1100, 760, "largo"], [400, 820, "stretto"]]) {
                misura(l, a)
                navigatore.sostituisciTutto(componente, proprieta || {})
                wait(900) // pictures arrive, the page fades in
                const contenuto = radice.Window.window.contentItem
                waitForRendering(contenuto)
                grabImage(contenuto).save(cartella + "/" + nome + "-" + tipo + ".png")
            }
        }

        function test_1_pagine() {
            const l = Stato.libreria
            fotografa("album", album, { album: Banco.album("Grande"), libreria: l })
            fotografa("album-copertina", album, { album: Banco.albumDelBrano("Alba"), libreria: l })
            fotografa("artista", artista, { artista: Elenchi.artistaDi(l, "dieci"), libreria: l })
            fotografa("brani", brani, { libreria: l })
            fotografa("genere", genere, { chiave: "rock", libreria: l })
            Banco.preferiti([])
            fotografa("preferiti-vuoto", preferiti)
            Banco.preferiti(["Onda", "Riva", "Sera", "Alba", "Dieci 01"])
            fotografa("preferiti", preferiti)
            const id = Banco.creaPlaylist("Viaggio in treno", ["Alba", "Onda", "Dieci 02", "Dieci 09"])
            fotografa("playlist", playlist, { idPlaylist: id })
            fotografa("playlist-vuota", playlist, { idPlaylist: Banco.creaPlaylist("Vuota", []) })
            Banco.scarica(["Dieci 08", "Dieci 09", "Sera"])
            verify(Banco.attendiScaricati(3))
            fotografa("scaricati", scaricati)
            Banco.togliScaricati()
            fotografa("scaricati-vuoto", scaricati)
        }

        function test_2_testi_strani() {
            const strana = Banco.libreriaStrana()
            const lungo = "Un titolo lunghissimo che non finisce mai ".repeat(8).substring(0, 300)
            fotografa("strano-brani", brani, { libreria: strana })
            fotografa("strano-genere", genere, { chiave: "rock", libreria: strana })
            fotografa("strano-artista", artista, { artista: Elenchi.artistaDi(strana, lungo.toLowerCase()), libreria: strana })
            fotografa("strano-artista-rtl", artista, { artista: Elenchi.artistaDi(strana, "فنان مجهول"), libreria: strana })
            const id = Banco.creaPlaylist(lungo.substring(0, 200), ["Onda", "Riva"]) // the server's longest
            fotografa("strano-playlist", playlist, { idPlaylist: id })
            for (const a of Banco.albumDi(strana))
                fotografa("strano-album-" + (a.anno === "" ? "senza-anno" : "rtl"), album, { album: a, libreria: strana })
        }
    }
}
