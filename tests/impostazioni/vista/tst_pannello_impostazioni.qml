import QtQuick
import QtTest
import Ondalia

// The settings panel through its real controls: each changes the service
// that owns the setting, and reads back after a restart.
Item {
    id: radice
    width: 900
    height: 1000

    // A view that reads the accent and nothing of the appearance record.
    Rectangle { id: accentato; width: 10; height: 10; color: Tema.accento }

    TestCase {
        name: "PannelloImpostazioni"
        when: windowShown

        property var pannello: null

        function init() {
            pannello = MenuBrani.apriImpostazioni(radice, null)
            tryCompare(pannello, "opened", true)
        }
        function cleanup() {
            if (pannello && pannello.visible)
                pannello.close()
            tryVerify(() => !pannello || !pannello.visible) // it destroys itself once closed
        }

        function trova(nome) {
            const c = findChild(pannello.contentItem, nome)
            verify(c, nome)
            return c
        }
        // Brought into the scrolling area's view first, as a user would.
        function inVista(c) {
            const scorri = trova("scorriImpostazioni")
            const y = c.mapToItem(scorri.contentItem, 0, 0).y
            scorri.contentY = Math.max(0, Math.min(y - 40, scorri.contentHeight - scorri.height))
            waitForRendering(scorri)
            return c
        }
        function premi(nome) {
            mouseClick(inVista(trova(nome)))
        }
        // Drags a slider row's slider to `frazione` of its width and lets go.
        function trascina(nome, frazione) {
            const riga = inVista(trova(nome))
            const s = riga.cursore
            const y = s.height / 2
            mousePress(s, s.width / 2, y)
            mouseMove(s, s.width * frazione, y)
            const testo = findChild(riga, "valore").text
            mouseRelease(s, s.width * frazione, y)
            return testo
        }
        function conferma() {
            let d = null
            tryVerify(() => (d = MenuBrani._ultimo("dialogo")) !== null && d !== pannello && d.opened)
            mouseClick(findChild(d.contentItem, "conferma"))
            tryVerify(() => !d.visible)
        }

        function test_gruppiInOrdine() {
            const titoli = []
            const gruppi = trova("scorriImpostazioni").contentItem.children[0].children
            for (let i = 0; i < gruppi.length; ++i)
                if (gruppi[i].titolo !== undefined)
                    titoli.push(gruppi[i].titolo)
            compare(titoli, ["Account", "Aspetto", "Qualità dello streaming", "Suono", "Ascolto senza rete",
                             "Musica sul dispositivo", "Aggiornamenti", "Assistenza"])
            // Opened with no sign-out of its own, the start-up screen's one is offered.
            verify(Avvio.uscitaPossibile)
            verify(trova("altroAccount").visible)
            verify(trova("esci").visible)
            tryCompare(trova("nomeAccount"), "text", "Utente mia")
            compare(trova("secondaRiga").text, "mia@prova.local")
        }

        function test_aspetto() {
            const pillola = trova("palette_2"), pallino = trova("tinta_5")
            premi("palette_2")
            compare(Banco.adesso().tema, 2)
            premi("tinta_5") // Rosa
            compare(Banco.adesso().accento, "#ff375f")
            compare(accentato.color, "#ff375f")
            verify(trova("palette_2") === pillola && trova("tinta_5") === pallino, "a choice does not make them again")
            premi("riduciTrasparenza")
            verify(Banco.adesso().riduciTrasparenza)
            let dopo = Banco.riavvia()
            compare([dopo.tema, dopo.accento, dopo.riduciTrasparenza], [2, "#ff375f", true])

            // "Del tema" gives every accent-coloured thing the palette's accent at once.
            premi("tinta_0")
            compare(Banco.adesso().accento, "")
            compare(accentato.color, ScelteAspetto.palette[2].accento)
            compare(Banco.riavvia().accento, "")

            premi("riduciTrasparenza")
            verify(!Banco.riavvia().riduciTrasparenza)
            premi("palette_0")
        }

        function test_dimensione() {
            compare(trascina("dimensione", 0), "85%")
            compare(Banco.riavvia().scala, 0.85, "saved when let go")
            compare(trascina("dimensione", 1), "130%")
            compare(Banco.riavvia().scala, 1.3)
            // Every position in between is a step of 5 %.
            for (let f = 0.05; f < 1; f += 0.1) {
                const testo = trascina("dimensione", f)
                const n = parseInt(testo)
                verify(testo.endsWith("%") && n % 5 === 0 && n >= 85 && n <= 130, testo)
            }
            trascina("dimensione", (1 - 0.85) / (1.3 - 0.85))
            compare(Banco.adesso().scala, 1)
            // From the keyboard each step is saved, as there is no letting go.
            trova("dimensione").cursore.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(Banco.riavvia().scala, 1.05)
            keyClick(Qt.Key_Left)
            compare(Banco.riavvia().scala, 1)
        }

        function test_tinta() {
            trascina("tinta", 0.5)
            const accento = Banco.adesso().accento
            verify(accento !== "")
            compare(Banco.riavvia().accento, accento)
            premi("tinta_0")
        }

        function test_qualita() {
            const riga = trova("qualita_192")
            premi("qualita_192")
            compare(Banco.adesso().qualita, 192)
            verify(trova("qualita_192") === riga, "the rows stay: the tick fades in, the focus stays")
            compare(Banco.riavvia().qualita, 192)
            premi("qualita_-1")
            compare(Banco.riavvia().qualita, -1)
        }

        function test_suono() {
            const prima = Banco.adesso()
            premi("livellamento")
            premi("esclusivo")
            compare(Banco.adesso().livellamento, !prima.livellamento)
            compare(Banco.adesso().esclusivo, !prima.esclusivo)
            compare(trascina("cursore_bassi", 0.5), "50%")
            compare(trascina("cursore_aria", 1), "100%")
            compare(trascina("cursore_spazialita", 0.25), "25%")
            let ora = Banco.adesso()
            compare([ora.bassi, ora.aria, ora.spazialita], [50, 100, 25], "the player follows")
            let dopo = Banco.riavvia()
            compare([dopo.bassi, dopo.aria, dopo.spazialita, dopo.livellamento, dopo.esclusivo],
                    [50, 100, 25, !prima.livellamento, !prima.esclusivo])

            // Neutral: the three sliders to 0 %, levelling and exclusive output as they were.
            premi("neutro")
            for (const n of ["cursore_bassi", "cursore_aria", "cursore_spazialita"])
                tryCompare(findChild(trova(n), "valore"), "text", "0%")
            ora = Banco.adesso()
            compare([ora.bassi, ora.aria, ora.spazialita, ora.livellamento, ora.esclusivo],
                    [0, 0, 0, !prima.livellamento, !prima.esclusivo])
            dopo = Banco.riavvia()
            compare([dopo.bassi, dopo.aria, dopo.spazialita, dopo.livellamento, dopo.esclusivo],
                    [0, 0, 0, !prima.livellamento, !prima.esclusivo])
            premi("livellamento")
            premi("esclusivo")
        }

        function test_senzaRete() {
            verify(!Banco.adesso().finestra)
            // Switched on while a track plays, the tracks after it start downloading at once.
            verify(Banco.suona())
            compare(Banco.scaricatiOInArrivo(), 0)
            premi("finestra")
            verify(Banco.adesso().finestra)
            verify(Banco.prossimi() > 0)
            compare(Banco.scaricatiOInArrivo(), Banco.prossimi())
            verify(Banco.riavvia().finestra)
            // The downloads arriving add the removal row, moving what is below:
            // they are done before the next click.
            tryVerify(() => Banco.scaricatiOInArrivo() === Banco.scaricati(), 20000)
            premi("finestra")
            verify(!Banco.riavvia().finestra)
            Banco.ferma()
            verify(Banco.svuotaArchivio())

            verify(!trova("togliDownload").visible, "nothing downloaded: no removing")
            compare(trova("scaricati").valore, "0 · 0 kB")
            verify(Banco.scaricaIlPrimo())
            tryVerify(() => trova("togliDownload").visible)
            compare(trova("scaricati").valore.split(" · ")[0], "1")
            premi("togliDownload")
            conferma()
            tryVerify(() => Banco.scaricati() === 0)
        }

        function test_cartelle() {
            const serie = Banco.cartelleDiSerie()[0]
            compare(ScelteLocali.cartelle.length, 1)
            compare(trova("cartella_0").modelData.percorso, serie)
            verify(!findChild(trova("cartella_0"), "togliCartella").visible, "the default folder cannot go")

            ScelteLocali.sceltaFissa = Banco.nuovaCartella("uno")
            premi("aggiungiCartella")
            ScelteLocali.sceltaFissa = Banco.nuovaCartella("due")
            premi("aggiungiCartella")
            tryCompare(ScelteLocali.cartelle, "length", 3)
            compare(Banco.riavvia().cartelle, [serie, Banco.nuovaCartella("uno"), Banco.nuovaCartella("due")])
            verify(findChild(trova("cartella_0"), "togliCartella").visible)

            for (let i = 0; i < 3; ++i)
                mouseClick(findChild(inVista(trova("cartella_0")), "togliCartella"))
            tryCompare(ScelteLocali.cartelle, "length", 1)
            compare(trova("cartella_0").modelData.percorso, serie, "the default folder again")
            verify(!findChild(trova("cartella_0"), "togliCartella").visible)
            compare(Banco.riavvia().cartelle, [])

            premi("locali")
            verify(!Banco.adesso().locali)
            verify(!Banco.riavvia().locali)
            verify(!trova("aggiungiCartella").visible)
            premi("locali")
            verify(Banco.riavvia().locali)
            ScelteLocali.sceltaFissa = ""
        }
    
        // Checking, the version found, its download refused for a signature
        // the program does not trust: the installer never runs, the group
        // says so and the version can be tried again.
        function test_aggiornamenti() {
            compare(trova("versione").valore, "0.1.0")
            verify(trova("controlla").visible)
            verify(!trova("installa").visible)
            verify(trova("avvisiAggiornamenti").valore)
            Banco.guasto({ prefisso: "/api/releases/", trattieni: true })
            premi("controlla")
            compare(trova("controlla").testo, "Controllo…")
            verify(!trova("controlla").azione)
            Banco.togliGuasti()
            tryCompare(trova("controlla"), "testo", "Controlla aggiornamenti", 5000)
            compare(ScelteAggiornamenti.nota, "Non riesco a contattare il sito: riprova più tardi.")

            Banco.pubblica("9.1.0", 150000)
            premi("controlla")
            tryCompare(trova("installa"), "visible", true, 5000)
            compare(trova("installa").testo, "Installa Ondalia 9.1.0")
            compare(ScelteAggiornamenti.nota, "È disponibile Ondalia 9.1.0.")
            Banco.guasto({ prefisso: "/dl/", ritardoCorpoMs: 60 })
            premi("installa")
            tryVerify(() => Aggiornamenti.progresso > 0.1, 10000)
            verify(/^Scarico… \d+%$/.test(trova("installa").testo), trova("installa").testo)
            verify(!trova("installa").azione)
            Banco.togliGuasti()
            tryCompare(Aggiornamenti, "progresso", -1, 20000)
            compare(ScelteAggiornamenti.nota, "Download non riuscito: apro il sito.")
            compare(trova("installa").testo, "Installa Ondalia 9.1.0")
            verify(!Banco.avviato())

            premi("avvisiAggiornamenti")
            verify(!ScelteAggiornamenti.avvisi)
            compare(Banco.riavvia().avvisi, false)
            premi("avvisiAggiornamenti")
        }
    }
}
