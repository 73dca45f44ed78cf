import QtQuick
import QtQuick.Dialogs
import QtTest
import Ondalia

// The name and confirmation dialogs answer once, and as the user meant.
Item {
    id: radice
    width: 800
    height: 600

    Component { id: sceltaCanzoni; SceltaCanzoni {} }

    TestCase {
        name: "Dialoghi"
        when: windowShown

        property var risposte: []

        function init() { risposte = [] }
        function annota(r) { risposte = risposte.concat([r]) }

        function aperto(d) {
            tryCompare(d, "opened", true)
            return d
        }

        function test_nome_trim_e_solo_spazi() {
            const casi = [["  Sera  ", "Sera"], ["   ", null], ["", null]]
            for (const [scritto, atteso] of casi) {
                init()
                const d = aperto(MenuBrani.chiediNome(radice, {}, annota))
                compare(d.titolo, "Nuova playlist")
                findChild(d.contentItem, "campoNome").text = scritto
                mouseClick(findChild(d.contentItem, "salva"))
                tryVerify(() => d.visible !== true, 2000, "closed and gone")
                compare(risposte, [atteso], JSON.stringify(scritto))
            }
        }

        function test_nome_iniziale_invio_e_annulla() {
            let d = MenuBrani.chiediNome(radice, { iniziale: "Vecchia", titolo: "Rinomina playlist" }, annota)
            const campo = findChild(d.contentItem, "campoNome")
            verify(!d.opened, "still coming in")
            compare(campo.text, "Vecchia", "holding the name from the start")
            verify(campo.activeFocus, "the field is focused at once")
            aperto(d)
            compare(d.titolo, "Rinomina playlist")
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Space); keyClick(Qt.Key_2)
            keyClick(Qt.Key_Return)
            compare(risposte, ["Vecchia 2"])

            init()
            d = aperto(MenuBrani.chiediNome(radice, {}, annota))
            mouseClick(findChild(d.contentItem, "annulla"))
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
            compare(risposte, [null])

            init()
            d = aperto(MenuBrani.chiediNome(radice, {}, annota))
            keyClick(Qt.Key_Escape)
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
            compare(risposte, [null], "closing otherwise answers none, once")
        }

        function test_conferma() {
            let d = aperto(MenuBrani.conferma(radice, "Togliere tutti i download?", "I brani restano ascoltabili in streaming.", "Togli", {}, annota))
            verify(d.distruttiva)
            mouseClick(findChild(d.contentItem, "conferma"))
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
            compare(risposte, [true])

            init()
            d = aperto(MenuBrani.conferma(radice, "T", "", "Ok", { distruttiva: false }, annota))
            verify(!d.distruttiva)
            mouseClick(findChild(d.contentItem, "annulla"))
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
            compare(risposte, [false])

            init()
            d = aperto(MenuBrani.conferma(radice, "T", "", "Ok", {}, annota))
            keyClick(Qt.Key_Escape)
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
            compare(risposte, [false])
        }

        // This server has no catalogue: its refusal is shown in red, and the
        // dialog stays open for another try.
        function test_cerca_canzone() {
            const d = MenuBrani.cercaCanzone(radice, "x")
            const campo = findChild(d.contentItem, "campoRicerca")
            compare(campo.text, "x", "filled with the query")
            verify(campo.activeFocus, "the field is focused at once")
            aperto(d)
            compare(d.width, 400)
            mouseClick(findChild(d.contentItem, "scaricaEAggiungi"))
            verify(!d.ricerca.inCorso, "one character does nothing")

            keyClick(Qt.Key_Y)
            keyClick(Qt.Key_Return)
            verify(d.ricerca.inCorso, "two characters start a search")
            verify(!campo.enabled, "the field waits")
            verify(findChild(d.contentItem, "attesa").visible)
            verify(!findChild(d.contentItem, "scaricaEAggiungi").visible)
            compare(d.ricerca.testoAttesa, "Cerco «xy»… può volerci qualche minuto.")
            tryVerify(() => !d.ricerca.inCorso, 10000)
            const messaggio = findChild(d.contentItem, "messaggio")
            compare(messaggio.text, "La ricerca online non è disponibile su questo server.")
            compare(messaggio.color, Qt.color("#FFFF453A"))
            verify(d.opened, "still open")
            verify(campo.enabled)

            mouseClick(findChild(d.contentItem, "chiudi"))
            tryVerify(() => d.visible !== true, 2000, "closed and gone")
        }

        // "Aggiungi" opens the system's picker for several music files; a
        // cancelled choice uploads nothing and says nothing.
        function test_selettore_di_file() {
            const scelta = createTemporaryObject(sceltaCanzoni, radice)
            const selettore = findChild(scelta, "selettore")
            verify(selettore)
            compare(selettore.fileMode, FileDialog.OpenFiles)
            compare(selettore.nameFilters, ["File audio (*.mp3 *.flac)"])
            const avviso = Stato.avviso
            Aggiunte.aggiungiCanzoni()
            tryCompare(selettore, "visible", true)
            verify(Aggiunte.inCorso)
            selettore.reject()
            tryCompare(Aggiunte, "inCorso", false)
            compare(Stato.avviso, avviso)
        }

        function test_impostazioni_nel_pannello() {
            let uscita = null
            const p = aperto(MenuBrani.apriImpostazioni(radice, (altro) => uscita = altro))
            compare(p.width, 440)
            p.close()
            tryVerify(() => p.visible !== true, 2000, "closed and gone")
            compare(uscita, null, "closing the panel signs nobody out")
        }

        // Both ways out of the account ask first; "no" keeps the session.
        function test_uscita_chiede_conferma() {
            const casi = [["altroAccount", "Entrare con un altro account?", "Continua", false],
                          ["esci", "Uscire dall'account?", "Esci", true]]
            for (const [bottone, titolo, etichetta, distruttiva] of casi) {
                let uscita = null
                const p = aperto(MenuBrani.apriImpostazioni(radice, null))
                verify(p.puoUscire, "the start-up screen's sign-out, with no action passed")
                mouseClick(findChild(p.contentItem, bottone))
                const c = MenuBrani._ultimo("dialogo")
                verify(c !== p)
                tryCompare(c, "opened", true)
                compare(c.titolo, titolo)
                compare(c.testo, "La musica si ferma. I brani scaricati restano sul dispositivo.")
                compare(c.etichetta, etichetta)
                compare(c.distruttiva, distruttiva)
                mouseClick(findChild(c.contentItem, "annulla"))
                tryVerify(() => c.visible !== true, 2000, "closed and gone")
                verify(p.visible, "the panel stays")
                verify(Avvio.pronta, "still signed in")
                p.close()
                tryVerify(() => p.visible !== true, 2000, "closed and gone")
            }
        }

        // Alone on the account: this device, its hint, and its own row only closes.
        function test_dispositivi_solo_questo() {
            const avviso = Stato.avviso
            const p = aperto(MenuBrani.apriDispositivi(radice))
            compare(p.width, 380)
            compare(p.righe.length, 1)
            verify(p.righe[0].questo && p.righe[0].uscita)
            verify(p.righe[0].etichetta.endsWith(" · questo"), p.righe[0].etichetta)
            const riga = findChild(p.contentItem, "dispositivo_" + p.righe[0].id)
            verify(riga)
            tryVerify(() => riga.activeFocus, 2000, "the output's row takes the focus")
            mouseClick(riga)
            tryVerify(() => p.visible !== true, 2000, "closed and gone")
            compare(Stato.avviso, avviso, "no request, no notice")
        }

        function test_dispositivi_esc_chiude() {
            const p = aperto(MenuBrani.apriDispositivi(radice))
            const riga = findChild(p.contentItem, "dispositivo_" + p.righe[0].id)
            tryVerify(() => riga.activeFocus, 2000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => p.visible !== true, 2000, "Esc closes it, with the focus on a row")
        }

        function test_dispositivi_rinomina() {
            const p = aperto(MenuBrani.apriDispositivi(radice))
            mouseClick(findChild(p.contentItem, "rinominaDispositivo"))
            const d = MenuBrani._ultimo("dialogo")
            verify(d !== p)
            tryCompare(d, "opened", true)
            compare(d.titolo, "Nome di questo dispositivo")
            compare(findChild(d.contentItem, "campoNome").text, Telecomando.nome)
            d.close()
            p.close()
            tryVerify(() => p.visible !== true, 2000, "closed and gone")
        }
    }
}
