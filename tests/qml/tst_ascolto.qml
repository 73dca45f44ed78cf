import QtQuick
import QtTest
import Ondalia

// The now-playing views on the program's real player (the simulated engine,
// which plays track ids): what they show is what the player keeps, and
// what they do reaches the queue and the engine's playlist.
Item {
    id: radice
    width: 1100
    height: 760

    Component {
        id: fabbricaCoda
        VistaCoda { width: 420; height: 700 }
    }
    Component {
        id: fabbricaMini
        MiniLettore {
            property int aperture: 0
            width: 600
            height: 64
            largo: true
            apri: () => aperture++
        }
    }
    Component {
        id: fabbricaEqualizzatore
        Equalizzatore {}
    }
    Component {
        id: fabbricaTesto
        VistaTesto { width: 500; height: 600 }
    }
    Component {
        id: fabbricaInAscolto
        InAscolto { anchors.fill: parent }
    }
    Component {
        id: fabbricaComandi
        Comandi {}
    }
    SignalSpy {
        id: spiaScala
        signalName: "scaleChanged"
    }

    TestCase {
        name: "Ascolto"
        when: windowShown

        function init() {
            AiutoAscolto.smettiSpecchio()
            Aiuto.libreria(12, [])
            AiutoAscolto.ferma()
            tryVerify(() => AiutoAscolto.fermato())
            compare(Lettore.indice, -1)
        }

        function cleanup() {
            AiutoAscolto.smettiSpecchio()
            AiutoAscolto.ferma()
            tryVerify(() => AiutoAscolto.fermato())
        }

        // The engine's playlist holds the same tracks as the queue.
        function motoreUguale() {
            tryVerify(() => JSON.stringify(AiutoAscolto.playlistMotore()) === JSON.stringify(AiutoAscolto.idCoda()),
                      2000, "engine " + AiutoAscolto.playlistMotore() + " queue " + AiutoAscolto.idCoda())
        }

        // The list's rows as "[In coda]", "Brano 3"…, in order.
        function righe(vista) {
            const lista = vista.lista
            const r = []
            for (let i = 0; i < lista.count; ++i) {
                lista.positionViewAtIndex(i, ListView.Contain)
                const voce = lista.itemAtIndex(i)
                r.push(voce.intestazione ? "[" + voce.titolo + "]" : voce.titolo)
            }
            return r
        }

        function riga(vista, i) {
            vista.lista.positionViewAtIndex(i, ListView.Contain)
            return vista.lista.itemAtIndex(i).item
        }

        function test_trascinaUnaRigaCambiaCodaEMotore() {
            AiutoAscolto.riproduci(6)
            const vista = createTemporaryObject(fabbricaCoda, radice)
            tryCompare(vista.lista, "count", 5)
            motoreUguale()
            compare(righe(vista), ["Brano 2", "Brano 3", "Brano 4", "Brano 5", "Brano 6"])

            // "Brano 5" dragged by its handle above "Brano 3".
            const r = riga(vista, 3)
            const maniglia = findChild(r, "maniglia")
            verify(maniglia.visible)
            const altezza = r.height
            // Coordinates in the list: the handle moves with the row.
            const p = maniglia.mapToItem(vista.lista, maniglia.width / 2, maniglia.height / 2)
            mousePress(vista.lista, p.x, p.y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(vista.lista, p.x, p.y - i * altezza * 0.25)
            verify(r.sollevata, "lifted while dragged")
            mouseRelease(vista.lista, p.x, p.y - 2.5 * altezza)
            tryVerify(() => AiutoAscolto.idCoda().join(" ") === "1 2 5 3 4 6", 2000, AiutoAscolto.idCoda().join(" "))
            motoreUguale()
            tryVerify(() => righe(vista).join("|") === "Brano 2|Brano 5|Brano 3|Brano 4|Brano 6")
        }

        function test_segniENumeriComeLiTieneIlLettore() {
            AiutoAscolto.riproduci(6)
            const vista = createTemporaryObject(fabbricaCoda, radice)
            tryCompare(vista.lista, "count", 5)
            AiutoAscolto.segna(3, true)
            tryCompare(vista.lista, "count", 8)
            compare(righe(vista), ["[A seguire]", "Brano 2", "Brano 3", "[In coda]", "Brano 4", "[A seguire]", "Brano 5", "Brano 6"])

            // "Brano 6" dropped into "In coda" (above "Brano 4") is marked;
            // taken back out to the end, unmarked.
            vista.modello.riordina(7, 4)
            tryVerify(() => AiutoAscolto.segni()[3] === true)
            compare(AiutoAscolto.idCoda().join(" "), "1 2 3 6 4 5")
            compare(righe(vista), ["[A seguire]", "Brano 2", "Brano 3", "[In coda]", "Brano 6", "Brano 4", "[A seguire]", "Brano 5"])
            vista.modello.riordina(4, 7)
            tryVerify(() => AiutoAscolto.segni()[5] === false)
            compare(AiutoAscolto.idCoda().join(" "), "1 2 3 4 5 6")
            motoreUguale()
            // Unmarking the last one: no headings.
            AiutoAscolto.segna(3, false)
            tryCompare(vista.lista, "count", 5)
        }

        function test_righeRiusateTornanoIntere() {
            AiutoAscolto.riproduci(12)
            const vista = createTemporaryObject(fabbricaCoda, radice, { height: 220 })
            tryCompare(vista.lista, "count", 11)
            const prima = riga(vista, 0)
            mouseMove(prima, prima.width / 2, prima.height / 2)
            const togli = findChild(prima, "togliSopra")
            tryVerify(() => togli.visible)
            mouseClick(togli)
            tryCompare(vista.lista, "count", 10)
            // Rows made again from the pool show their whole entry.
            for (let i = 0; i < vista.lista.count; ++i)
                compare(riga(vista, i).height, 56, "row " + i)
        }

        function test_togliereLaCorrenteEUltima() {
            AiutoAscolto.riproduci(4)
            const vista = createTemporaryObject(fabbricaCoda, radice)
            tryCompare(vista.lista, "count", 3)
            motoreUguale()

            // The current entry is not in the list: removing it does nothing.
            Lettore.togliDallaCoda(0)
            wait(50)
            compare(AiutoAscolto.idCoda().join(" "), "1 2 3 4")

            // The last row, by its remove button under the pointer.
            const ultima = riga(vista, 2)
            mouseMove(ultima, ultima.width / 2, ultima.height / 2)
            const togli = findChild(ultima, "togliSopra")
            tryVerify(() => togli.visible)
            mouseClick(togli)
            tryVerify(() => AiutoAscolto.idCoda().join(" ") === "1 2 3")
            motoreUguale()
            tryCompare(vista.lista, "count", 2)

            // A row whose entry went meanwhile does nothing when tapped or removed.
            const numero = riga(vista, 1).numero
            const indice = riga(vista, 1).indice
            Lettore.togliDallaCoda(2)
            tryVerify(() => AiutoAscolto.idCoda().join(" ") === "1 2")
            vista.modello.salta(numero, indice)
            vista.modello.togli(numero, indice)
            wait(50)
            compare(Lettore.indice, 0)
            compare(AiutoAscolto.idCoda().join(" "), "1 2")

            // Only one track follows: shuffling is dim; none: "Niente in coda".
            compare(findChild(vista, "mescola").opacity < 1, true)
            compare(findChild(vista, "nienteInCoda").visible, false)
            Lettore.togliDallaCoda(1)
            tryVerify(() => findChild(vista, "nienteInCoda").visible)
        }

        function test_inSpecchioRigheSoloDaSuonare() {
            AiutoAscolto.specchio(["1", "2", "3", "4"], 1)
            const vista = createTemporaryObject(fabbricaCoda, radice)
            tryCompare(vista.lista, "count", 2)
            compare(findChild(vista, "rigaSpecchio").text, "Suona su Salotto: la coda si cambia da lì.")
            const r = riga(vista, 1)
            verify(!findChild(r, "maniglia").visible)
            mouseMove(r, r.width / 2, r.height / 2)
            wait(50)
            verify(!findChild(r, "togliSopra").visible)
            mouseClick(r, 30, r.height / 2)
            tryVerify(() => AiutoAscolto.comandi().indexOf("play_queue_index 3") >= 0, 1000, AiutoAscolto.comandi().join(", "))
        }

        function test_miniSenzaBrano() {
            const mini = createTemporaryObject(fabbricaMini, radice)
            compare(findChild(mini, "titoloMini").text, "Non in riproduzione")
            compare(MenuBrani.menuInAscolto(mini, Lettore.brano, Qt.point(0, 0)), null, "no menu without a track")
            AiutoAscolto.specchio([], -1)
            tryVerify(() => Lettore.inSpecchio)
            compare(findChild(mini, "titoloMini").text, "Non in riproduzione")
            compare(findChild(mini, "artistaMini").text, "", "nothing under it while mirroring nothing")
            AiutoAscolto.smettiSpecchio()
            mouseClick(mini, 200, 32)
            mouseClick(findChild(mini, "playMini"))
            wait(50)
            compare(mini.aperture, 0)
            compare(Lettore.staSuonando, false)
            compare(Lettore.indice, -1)

            AiutoAscolto.riproduci(3)
            tryCompare(findChild(mini, "titoloMini"), "text", "Brano 1")
            mouseClick(mini, 200, 32)
            compare(mini.aperture, 1)
            AiutoAscolto.specchio(["1", "2"], 0)
            tryCompare(findChild(mini, "artistaMini"), "text", "Artista  ·  su Salotto")
        }

        function inAscoltoAperta() {
            const vista = createTemporaryObject(fabbricaInAscolto, radice)
            vista.apri()
            tryVerify(() => findChild(vista, "cuore") !== null && findChild(vista, "copertinaGrande") !== null)
            return vista
        }

        // The symbol grows into place at every change of the playing state.
        function test_simboloPlayPausaScatta() {
            const comandi = createTemporaryObject(fabbricaComandi, radice)
            const simbolo = findChild(comandi, "playPausa").simbolo
            spiaScala.target = simbolo
            spiaScala.clear()
            AiutoAscolto.riproduci(3)
            tryVerify(() => Lettore.staSuonando)
            compare(simbolo.nome, "pausa")
            tryVerify(() => spiaScala.count > 0, 1000, "when playing starts")
            tryCompare(simbolo, "scale", 1)
            spiaScala.clear()
            Lettore.playPausa()
            tryVerify(() => !Lettore.staSuonando)
            compare(simbolo.nome, "play")
            tryVerify(() => spiaScala.count > 0, 1000, "when it pauses")
            tryCompare(simbolo, "scale", 1)
        }

        // A file of this machine is no server favourite: its heart does nothing.
        function test_cuoreInerteSuUnFileLocale() {
            Aiuto.libreria(3, [], 1)
            AiutoAscolto.riproduci(3, 2)
            tryCompare(Lettore, "indice", 2)
            const vista = inAscoltoAperta()
            const cuore = findChild(vista, "cuore")
            verify(!cuore.attivo)
            verify(cuore.opacity < 1, "and looks it")
            mouseClick(cuore)
            compare(Ascolto.preferito, false)
            AiutoAscolto.riproduci(3, 0)
            tryCompare(Lettore, "indice", 0)
            tryVerify(() => cuore.attivo, 1000, "a server track's heart works")
            compare(cuore.opacity, 1)
        }

        // The fade of a new picture in the mini player and in the big cover.
        function test_copertineSfumanoIn320() {
            AiutoAscolto.riproduci(3)
            const mini = createTemporaryObject(fabbricaMini, radice)
            const vista = inAscoltoAperta()
            for (const figura of [findChild(mini, "copertinaMini"), findChild(vista, "copertinaGrande")]) {
                let durata = -1
                for (let i = 0; i < figura.resources.length; ++i) {
                    const o = figura.resources[i]
                    if (o.property === "opacity" && o.duration !== undefined)
                        durata = o.duration
                }
                compare(durata, 320, figura.objectName)
            }
        }

        // Tooltips have the program's own look, not the toolkit's white box.
        function test_suggerimentoDelProgramma() {
            AiutoAscolto.riproduci(3)
            const vista = inAscoltoAperta()
            const bottone = findChild(vista, "bottoneTesto")
            tryVerify(() => vista.coprente, 2000, "slid in")
            mouseMove(bottone, bottone.width / 2, bottone.height / 2)
            let s = null
            tryVerify(() => (s = findChild(bottone, "suggerimento")) !== null && s.opened, 3000)
            compare(s.text, "Testo")
            verify(s.background.color.hslLightness < 0.3, "dark: " + s.background.color)
            verify(s.contentItem.color.hslLightness > 0.8, "light text: " + s.contentItem.color)
            mouseMove(vista, 5, vista.height - 5)
            tryVerify(() => !s.visible, 3000)
        }

        function test_modiEBottoneCoda() {
            AiutoAscolto.riproduci(3)
            const vista = createTemporaryObject(fabbricaInAscolto, radice)
            vista.apri()
            tryVerify(() => findChild(vista, "bottoneTesto") !== null)
            verify(!findChild(vista, "bottoneCoda").visible, "wide: the queue is always shown")
            vista._cambiaVista("testo")
            compare(vista.vista, "testo")
            vista._cambiaVista("testo")
            compare(vista.vista, "copertina")

            radice.width = 420
            tryVerify(() => findChild(vista, "bottoneCoda") && findChild(vista, "bottoneCoda").visible)
            vista._cambiaVista("coda")
            compare(vista.vistaMostrata, "coda")
            vista._cambiaVista("coda")
            compare(vista.vista, "copertina")
            radice.width = 1100
        }

        function test_equalizzatoreSiFermaDoveEraERiprende() {
            const eq = createTemporaryObject(fabbricaEqualizzatore, radice, { anima: false })
            wait(100)
            compare(eq.t, 0)
            eq.anima = true
            tryVerify(() => eq.t > 0.05)
            eq.anima = false
            const fermo = eq.t
            wait(150)
            compare(eq.t, fermo)
            eq.anima = true
            tryVerify(() => eq.t !== fermo)
            verify(eq.t > fermo || eq.t < 0.2, "goes on from where it stopped")
        }

        // Where line `i` sits in the lyrics view, as a fraction of its height.
        function altezzaRiga(vista, i) {
            const lista = findChild(vista, "righeTesto")
            const voce = lista.itemAtIndex(i)
            return voce ? (voce.y - lista.contentY) / lista.height : -1
        }

        function test_testoRiapertoParteDallaRigaCorrente() {
            const righe = []
            for (let i = 0; i < 150; ++i)
                righe.push("Riga " + i)
            AiutoAscolto.testo("1", righe, 1)
            AiutoAscolto.riproduci(3)
            tryCompare(Lettore, "indice", 0)
            let vista = createTemporaryObject(fabbricaTesto, radice)
            tryVerify(() => findChild(vista, "righeTesto").count === 150)
            Lettore.vaiASecondi(100.5)
            tryCompare(Ascolto.testo, "corrente", 100)
            tryVerify(() => Math.abs(altezzaRiga(vista, 100) - 0.3) < 0.02, 2000, "at 30 %: " + altezzaRiga(vista, 100))

            // Away (the cover) and back: the new view starts at the same line.
            vista.destroy()
            wait(50)
            vista = createTemporaryObject(fabbricaTesto, radice)
            tryVerify(() => Math.abs(altezzaRiga(vista, 100) - 0.3) < 0.02, 2000, "reopened: " + altezzaRiga(vista, 100))

            // The last line too sits 30 % down, not pushed below by the end of the list.
            Lettore.vaiASecondi(149.5)
            tryCompare(Ascolto.testo, "corrente", 149)
            tryVerify(() => Math.abs(altezzaRiga(vista, 149) - 0.3) < 0.02, 2000, "last: " + altezzaRiga(vista, 149))
        }

        function test_laRotellaNelTestoFermaIlSeguire() {
            const righe = []
            for (let i = 0; i < 150; ++i)
                righe.push("Riga " + i)
            AiutoAscolto.testo("1", righe, 1)
            AiutoAscolto.riproduci(3)
            tryCompare(Lettore, "indice", 0)
            const vista = createTemporaryObject(fabbricaTesto, radice)
            const lista = findChild(vista, "righeTesto")
            tryVerify(() => lista.count === 150)
            Lettore.vaiASecondi(50.5)
            tryVerify(() => Math.abs(altezzaRiga(vista, 50) - 0.3) < 0.02, 2000)
            mouseWheel(vista, 250, 300, 0, 360)
            tryVerify(() => !lista.moving && altezzaRiga(vista, 50) > 0.5, 2000, "scrolled up: " + altezzaRiga(vista, 50))
            wait(700) // the wheel glides on a little
            const dove = lista.contentY
            Lettore.vaiASecondi(51.5)
            tryCompare(Ascolto.testo, "corrente", 51)
            wait(600)
            compare(lista.contentY, dove, "the user's scroll is kept for a while")
        }

        function test_ilMenuSiApreSottoIlSuoBottone() {
            AiutoAscolto.riproduci(3)
            const vista = createTemporaryObject(fabbricaInAscolto, radice,
                                                { menuInAscolto: (c, b, p) => MenuBrani.menuInAscolto(c, b, p) })
            vista.apri()
            tryCompare(vista, "spostamento", 0)
            const altro = findChild(vista, "altro")
            tryVerify(() => altro && altro.width > 0)
            mouseClick(altro)
            const menu = MenuBrani._ultimoMenu
            verify(menu !== null)
            const atteso = altro.mapToItem(null, 0, altro.height)
            compare(Math.round(menu.punto.x), Math.round(atteso.x))
            compare(Math.round(menu.punto.y), Math.round(atteso.y))
            menu.close()
        }

        function test_trascinaGiuPerChiudere() {
            AiutoAscolto.riproduci(3)
            const vista = createTemporaryObject(fabbricaInAscolto, radice)
            vista.apri()
            tryCompare(vista, "spostamento", 0)
            // Coordinates in the view itself: the sheet moves with the finger.
            // 100 px slowly: springs back.
            mousePress(vista, 500, 300)
            for (let i = 1; i <= 20; ++i)
                mouseMove(vista, 500, 300 + i * 5, 40)
            mouseRelease(vista, 500, 400, Qt.LeftButton, Qt.NoModifier, 200)
            tryCompare(vista, "spostamento", 0, 1000)
            verify(vista.aperta)
            // 150 px: closes.
            mousePress(vista, 500, 300)
            for (let i = 1; i <= 30; ++i)
                mouseMove(vista, 500, 300 + i * 5, 40)
            mouseRelease(vista, 500, 450, Qt.LeftButton, Qt.NoModifier, 200)
            tryVerify(() => !vista.aperta)
            tryVerify(() => !vista.visible, 2000)
        }
    }
}
