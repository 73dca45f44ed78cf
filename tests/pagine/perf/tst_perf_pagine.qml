import QtQuick
import QtTest
import Ondalia

// Figures, not a test: time to the first frame of the album and artist
// grids over a generated library, then a wheel scroll from top to bottom
// with frame timing. Under Xvfb:
//   ONDALIA_PERF=<file.tsv> ONDALIA_PERF_MS=500 xvfb-run -a -s "-screen 0 1400x1000x24"
//   build/tests/test_vista_pagine -platform xcb -input tests/pagine/perf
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
    Navigatore {
        id: navigatore
        anchors.fill: parent
    }
    property int fotogrammi: 0
    Connections {
        target: radice.Window.window
        function onFrameSwapped() { ++radice.fotogrammi }
    }

    Component { id: griglia; GrigliaAlbum {} }
    Component { id: artisti; GrigliaArtisti {} }

    TestCase {
        name: "PerfPagine"
        when: windowShown

        property var grande

        function initTestCase() {
            if (Banco.filePerf() === "")
                skip("ONDALIA_PERF is not set")
            const t = Date.now()
            grande = Banco.libreriaGenerata(100000)
            console.log("perf: libreria di", grande.numeroBrani, "brani in", Date.now() - t, "ms")
            Banco.misuraFotogrammi(radice.Window.window)
        }

        function apriEScorri(nome, componente, proprieta) {
            const prima = radice.fotogrammi
            const t = Date.now()
            navigatore.sostituisciTutto(componente, proprieta)
            tryVerify(() => radice.fotogrammi > prima, 5000)
            console.log("perf:", nome, "prima immagine in", Date.now() - t, "ms")
            const lista = navigatore.currentItem.pagina.listaPrincipale
            wait(500)
            const t2 = Date.now()
            let passi = 0
            while (!lista.atYEnd && passi < 4000) {
                mouseWheel(lista, lista.width / 2, lista.height / 2, 0, -360)
                wait(16)
                ++passi
            }
            console.log("perf:", nome, "in fondo dopo", passi, "colpi di rotella,", Date.now() - t2, "ms, elementi", lista.count)
            wait(1200)
        }

        function test_albumEArtisti() {
            apriEScorri("Album", griglia, { libreria: grande, titolo: "Album" })
            apriEScorri("Artisti", artisti, { libreria: grande })
        }
    }
}
