import QtQuick
import QtTest
import Ondalia

// Pictures of the settings panel to look at, not a test. Under Xvfb:
//   ONDALIA_FOTO=<folder> xvfb-run -a -s "-screen 0 1400x1100x24"
//   build/tests/test_vista_impostazioni -platform xcb -input tests/impostazioni/foto
Rectangle {
    id: radice
    width: 900
    height: 1000
    color: Tema.sfondo

    TestCase {
        name: "FotoImpostazioni"
        when: windowShown

        readonly property string cartella: Banco.cartellaFoto()
        property var pannello: null

        function initTestCase() {
            if (cartella === "")
                skip("ONDALIA_FOTO is not set")
        }

        function apri() {
            pannello = MenuBrani.apriImpostazioni(radice, null)
            tryCompare(pannello, "opened", true)
        }
        function chiudi() {
            pannello.close()
            tryVerify(() => !pannello || !pannello.visible)
        }
        function trova(nome) {
            const c = findChild(pannello.contentItem, nome)
            verify(c, nome)
            return c
        }
        function aGruppo(titolo) {
            const scorri = trova("scorriImpostazioni")
            const gruppi = scorri.contentItem.children[0].children
            for (let i = 0; i < gruppi.length; ++i)
                if (gruppi[i].titolo === titolo)
                    scorri.contentY = Math.max(0, Math.min(gruppi[i].y, scorri.contentHeight - scorri.height))
        }
        function foto(nome, attesa) {
            wait(attesa === undefined ? 600 : attesa)
            waitForRendering(radice)
            grabImage(radice).save(cartella + "/" + nome + ".png")
        }
        function inDueLarghezze(azione) {
            for (const [l, nome] of [[900, "largo"], [400, "stretto"]]) {
                radice.width = l
                azione(nome)
            }
            radice.width = 900
        }

        function test_1_account() {
            inDueLarghezze((l) => {
                apri()
                tryCompare(trova("nomeAccount"), "text", "Utente mia")
                foto(l + "-account")
                chiudi()

                Banco.guasto({ prefisso: "/api/auth/me", trattieni: true })
                apri()
                verify(DatiSchedaAccount.caricamento)
                foto(l + "-account-caricamento", 300)
                verify(DatiSchedaAccount.caricamento)
                chiudi()
                Banco.togliGuasti()

                Banco.conservaAccountConFoto()
                Banco.guasto({ prefisso: "/api/auth/me", stato: 503 })
                apri()
                tryVerify(() => !DatiSchedaAccount.caricamento, 5000)
                foto(l + "-account-senza-rete-conservato", 1500)
                chiudi()
                Banco.togliGuasti()
            })
        }

        function test_2_download() {
            inDueLarghezze((l) => {
                apri()
                aGruppo("Ascolto senza rete")
                foto(l + "-download-" + (Banco.scaricati() > 0 ? "presenti" : "nessuno"))
                chiudi()
            })
            verify(Banco.scaricaIlPrimo())
            inDueLarghezze((l) => {
                apri()
                aGruppo("Ascolto senza rete")
                foto(l + "-download-presenti")
                chiudi()
            })
        }

        function test_3_locali() {
            const lente = { largo: Banco.cartellaConFile("tanti-largo", 6000), stretto: Banco.cartellaConFile("tanti-stretto", 6000) }
            inDueLarghezze((l) => {
                apri()
                aGruppo("Musica sul dispositivo")
                foto(l + "-locali-predefinita")
                mouseClick(trova("locali"))
                foto(l + "-locali-spento")
                mouseClick(trova("locali"))
                ScelteLocali.sceltaFissa = Banco.nuovaCartella("Dischi/Jazz degli anni cinquanta e sessanta")
                mouseClick(trova("aggiungiCartella"))
                ScelteLocali.sceltaFissa = lente[l]
                mouseClick(trova("aggiungiCartella"))
                waitForRendering(radice) // the new rows are laid out
                aGruppo("Assistenza")
                foto(l + "-locali-lettura", 0)
                verify(!ScelteLocali.rileggibile, "still reading")
                tryCompare(ScelteLocali, "rileggibile", true, 30000)
                mouseClick(findChild(trova("cartella_0"), "togliCartella"))
                aGruppo("Musica sul dispositivo")
                foto(l + "-locali-due-cartelle")
                while (ScelteLocali.cartelle.length > 1 || ScelteLocali.cartelle[0].rimovibile)
                    ScelteLocali.togli(0)
                tryCompare(ScelteLocali, "rileggibile", true, 30000)
                ScelteLocali.sceltaFissa = ""
                chiudi()
            })
        }
    
        // Before a check, during one, a site that does not answer, a version
        // found, its download (progress) and the download refused.
        function test_9_aggiornamenti() {
            inDueLarghezze((l) => {
                apri()
                aGruppo("Aggiornamenti")
                if (l === "largo")
                    foto(l + "-aggiornamenti-prima")
                Banco.guasto({ prefisso: "/api/releases/", trattieni: true })
                mouseClick(trova("controlla"))
                foto(l + "-aggiornamenti-controllo", 300)
                Banco.togliGuasti()
                tryCompare(ScelteAggiornamenti, "nota", "Non riesco a contattare il sito: riprova più tardi.", 5000)
                foto(l + "-aggiornamenti-sito-irraggiungibile")
                chiudi()
            })
            Banco.pubblica("9.1.0", 400000)
            Aggiornamenti.avviaControllo()
            tryVerify(() => ScelteAggiornamenti.conNuova, 5000)
            inDueLarghezze((l) => {
                apri()
                aGruppo("Aggiornamenti")
                foto(l + "-aggiornamenti-disponibile")
                Banco.guasto({ prefisso: "/dl/", ritardoCorpoMs: 120 })
                mouseClick(trova("installa"))
                tryVerify(() => Aggiornamenti.progresso > 0.35, 10000)
                foto(l + "-aggiornamenti-scarico", 0)
                Banco.togliGuasti()
                tryCompare(Aggiornamenti, "progresso", -1, 20000)
                foto(l + "-aggiornamenti-fallito")
                chiudi()
            })
        }
    }
}
