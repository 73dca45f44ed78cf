import QtQuick
import QtTest
import Ondalia

// Pictures of the pages to look at, not a test. Under Xvfb:
//   ONDALIA_FOTO=<folder> xvfb-run -a -s "-screen 0 1400x1000x24"
//   build/tests/test_vista_pagine -platform xcb -input tests/pagine/foto
Rectangle {
    id: radice
    width: 1280
    height: 860
    color: Tema.sfondo

    Spazi.fonte: disposizione
    DisposizioneGuscio {
        id: disposizione
        larghezza: radice.width
    }
    StatoGuscio {
        id: statoGuscio
        largo: disposizione.largo
    }
    Navigatore {
        id: navigatore
        anchors.fill: parent
    }

    Component { id: home; Home {} }
    Component { id: griglia; GrigliaAlbum {} }
    Component { id: artisti; GrigliaArtisti {} }
    Component { id: generi; GrigliaGeneri {} }
    Component { id: libreria; PaginaLibreria {} }
    Component { id: radio; PaginaRadio {} }
    Component { id: dispositivo; PaginaDispositivo {} }

    TestCase {
        name: "FotoPagine"
        when: windowShown

        readonly property string cartella: Banco.cartellaFoto()

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
        }

        function foto(nome) {
            wait(900) // pictures arrive, entries fade in
            const contenuto = radice.Window.window.contentItem
            waitForRendering(contenuto)
            grabImage(contenuto).save(cartella + "/" + nome + ".png")
        }

        function misura(l, a) {
            radice.width = l
            radice.height = a
            radice.Window.window.width = l
            radice.Window.window.height = a
        }

        function ogniMisura(nome, componente, proprieta) {
            for (const [l, a, tipo] of [[1280, 860, "largo"], [390, 844, "stretto"]]) {
                misura(l, a)
                navigatore.sostituisciTutto(componente, proprieta)
                foto(nome + "-" + tipo)
            }
        }

        function test_1_sezioni() {
            ogniMisura("home", home, { libreria: Stato.libreria })
            ogniMisura("novita", griglia, { libreria: Stato.libreria, titolo: "Novità",
                                            sottotitolo: "Gli ultimi arrivati nella libreria", scelta: ModelloAlbum.Novita })
            ogniMisura("album", griglia, { libreria: Stato.libreria, titolo: "Album" })
            ogniMisura("artisti", artisti, { libreria: Stato.libreria })
            ogniMisura("generi", generi, { libreria: Stato.libreria })
            ogniMisura("radio", radio, { libreria: Stato.libreria })
            ogniMisura("dispositivo", dispositivo, { libreria: Stato.libreria })
            ogniMisura("libreria", libreria, { stato: statoGuscio })
        }

        function test_2_vuota() {
            const vuota = Banco.libreriaVuota()
            ogniMisura("vuota-home", home, { libreria: vuota })
            ogniMisura("vuota-album", griglia, { libreria: vuota, titolo: "Album", testoVuoto: "Nessun album" })
            ogniMisura("vuota-generi", generi, { libreria: vuota })
            Banco.playlistLocali(0)
            ogniMisura("vuota-libreria", libreria, { stato: statoGuscio })
            Banco.ripristinaPlaylist()
        }

        function test_3_stranezze() {
            const strana = Banco.libreriaStrana()
            ogniMisura("strana-home", home, { libreria: strana })
            ogniMisura("strana-album", griglia, { libreria: strana, titolo: "Album" })
            ogniMisura("strana-artisti", artisti, { libreria: strana })
            ogniMisura("strana-generi", generi, { libreria: strana })
            Banco.playlistLocali(10000)
            ogniMisura("diecimila-playlist", libreria, { stato: statoGuscio })
            navigatore.currentItem.pagina.listaPrincipale.positionViewAtEnd()
            foto("diecimila-playlist-fine")
            Banco.ripristinaPlaylist()
        }

        // Offline, with one suggestion and one recent track downloaded: the
        // other cards dimmed. Then the album grid opened wide and shrunk.
        function test_5_senzaReteERestringimento() {
            misura(1280, 860)
            navigatore.sostituisciTutto(home, { libreria: Banco.libreriaPerTe() })
            const scaricato = navigatore.currentItem.pagina.modello.perTe.brano(2).id
            const ascoltata = Banco.libreriaAscoltata()
            Banco.scarica(scaricato, true)
            Banco.inLinea(false)
            navigatore.currentItem.pagina.listaPrincipale.contentY = findChild(navigatore.currentItem.pagina, "perTe").y - 100
            foto("senza-rete-per-te")
            navigatore.sostituisciTutto(radio, { libreria: ascoltata })
            navigatore.currentItem.pagina.listaPrincipale.contentY = findChild(navigatore.currentItem.pagina, "ripartiDa").y - 100
            foto("senza-rete-riparti-da")
            Banco.inLinea(true)
            Banco.scarica(scaricato, false)

            navigatore.sostituisciTutto(griglia, { libreria: Stato.libreria, titolo: "Album" })
            foto("album-prima-del-restringimento")
            misura(390, 844)
            foto("album-ristretto")
            navigatore.sostituisciTutto(artisti, { libreria: Stato.libreria })
            misura(1280, 860)
            wait(100)
            misura(390, 844)
            foto("artisti-ristretto")
        }

        function test_4_dispositivo() {
            Banco.fileLocali(true)
            Banco.rileggiLocali()
            ogniMisura("dispositivo-locali", dispositivo, { libreria: Stato.libreria })
            ogniMisura("generi-locali", generi, { libreria: Stato.libreria })
            ogniMisura("home-locali", home, { libreria: Stato.libreria })
            Banco.fileLocali(false)
            Banco.rileggiLocali()
        }
    }
}
