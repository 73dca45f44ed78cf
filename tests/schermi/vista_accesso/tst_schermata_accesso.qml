import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 1280
    height: 800

    // The window's background, as the root view paints it.
    Rectangle {
        anchors.fill: parent
        color: Tema.sfondo
    }

    Component {
        id: fabbrica
        SchermataAccesso {
            anchors.fill: parent
        }
    }

    TestCase {
        id: prova
        name: "SchermataAccesso"
        when: windowShown

        property var schermata: null

        function apri(accesso, larghezza, altezza) {
            radice.width = larghezza
            radice.height = altezza
            schermata = createTemporaryObject(fabbrica, radice, { accesso: accesso })
            verify(schermata)
        }

        // The visible item that shows exactly this text, or null.
        function conTesto(item, testo) {
            if (item.visible === false || item.opacity === 0)
                return null
            if (item.text === testo)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const trovato = conTesto(item.children[i], testo)
                if (trovato)
                    return trovato
            }
            return null
        }
        function qrDisegnato(item) {
            if (item.visible === false)
                return false
            if (item instanceof CodiceQr && item.lato > 0 && item.width > 0)
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (qrDisegnato(item.children[i]))
                    return true
            return false
        }
        function mostra(testo) {
            tryVerify(() => conTesto(schermata, testo) !== null, 3000, testo)
        }
        function nonMostra(testo) {
            verify(conTesto(schermata, testo) === null, testo)
        }
        function clicca(testo) {
            mostra(testo)
            const item = conTesto(schermata, testo)
            mouseClick(item)
        }
        function scatta(nome) {
            if (cartellaScatti === "")
                return
            wait(400) // the activity indicator fades in
            const immagine = grabImage(radice)
            immagine.save(cartellaScatti + "/accesso-" + nome + ".png")
        }

        function cleanup() {
            accessoDesktop.caricamento = false
            accessoDesktop.errore = ""
            accessoDesktop.altro = false
            accessoDesktop.perche = ""
            schermata = null
        }

        function test_leScelteIlModuloEIlCodiceQr_data() {
            return [
                { tag: "largo", larghezza: 1280, altezza: 800 },
                { tag: "stretto", larghezza: 360, altezza: 740 },
            ]
        }
        function test_leScelteIlModuloEIlCodiceQr(dati) {
            apri(accessoDesktop, dati.larghezza, dati.altezza)
            mostra("Ondalia")
            mostra("La tua musica, in qualità piena.")
            mostra("Accedi con il tuo account Orbila per ascoltare la libreria.")
            mostra("Accedi con Orbila")
            mostra("Accedi con nome utente e password")
            scatta("scelte-" + dati.tag)

            // The form: an empty one complains in red without sending.
            clicca("Accedi con nome utente e password")
            mostra("Scrivi nome utente (o email) e password del tuo account Orbila.")
            mostra("Accedi con Orbila dal browser")
            clicca("Entra")
            mostra("Scrivi nome utente (o email) e password.")
            compare(conTesto(schermata, "Scrivi nome utente (o email) e password.").color, Qt.color("#ff453a"))
            scatta("modulo-errore-" + dati.tag)

            // The browser does not open here: the code shows as a QR.
            clicca("Accedi con Orbila dal browser")
            mostra("Inquadra il codice col telefono e conferma l'accesso: la TV entra da sola.")
            mostra(accessoDesktop.indirizzoQr)
            mostra("Annulla")
            mostra("Usa nome utente e password")
            nonMostra("Accedi con Orbila")
            verify(qrDisegnato(schermata))
            scatta("qr-" + dati.tag)

            clicca("Annulla")
            mostra("Accedi con il tuo account Orbila per ascoltare la libreria.")
            compare(accessoDesktop.indirizzoQr, "")
        }

        function test_inAttesaDelBrowser_data() {
            return test_leScelteIlModuloEIlCodiceQr_data()
        }
        function test_inAttesaDelBrowser(dati) {
            apri(accessoBrowser, dati.larghezza, dati.altezza)
            clicca("Accedi con Orbila")
            mostra("Conferma l'accesso nella pagina che si e' aperta nel browser.")
            mostra("Annulla")
            mostra("Usa nome utente e password")
            verify(!qrDisegnato(schermata))
            scatta("attesa-" + dati.tag)
            clicca("Usa nome utente e password")
            mostra("Scrivi nome utente (o email) e password del tuo account Orbila.")
            compare(accessoBrowser.inAttesa, false)
        }

        function test_caricamentoEErrore() {
            apri(accessoDesktop, 1280, 800)
            accessoDesktop.caricamento = true
            mostra("Carico la tua libreria…")
            nonMostra("Accedi con Orbila")
            scatta("caricamento")
            accessoDesktop.caricamento = false
            accessoDesktop.errore = "Errore del server (500)"
            mostra("Errore del server (500)")
            mostra("Riprova")
            mostra("Entra con un altro account")
            let richieste = []
            schermata.riprova.connect(() => richieste.push("riprova"))
            schermata.altroAccount.connect(() => richieste.push("altro"))
            clicca("Riprova")
            clicca("Entra con un altro account")
            compare(richieste, ["riprova", "altro"])
        }

        function test_unAltroAccountApreIlModulo() {
            accessoDesktop.altro = true
            apri(accessoDesktop, 1280, 800)
            mostra("Scrivi nome utente (o email) e password dell'altro account: il browser potrebbe essere ancora entrato con quello di prima.")
            accessoDesktop.perche = "L'accesso non è più valido (password cambiata o sessione chiusa): entra di nuovo."
            mostra("L'accesso non è più valido (password cambiata o sessione chiusa): entra di nuovo.")
        }

        function test_televisioneInDueColonne() {
            apri(accessoTv, 1280, 720)
            clicca("Accedi con Orbila")
            mostra("Inquadra il codice col telefono e conferma l'accesso: la TV entra da sola.")
            compare(accessoTv.impaginazione, "tvQr")
            mostra("Usa nome utente e password")
            verify(qrDisegnato(schermata))
            scatta("tv-qr")
            clicca("Usa nome utente e password")
            mostra("Scrivi nome utente (o email) e password del tuo account Orbila con la tastiera sullo schermo.")
            mostra("Mostra la password")
            mostra("Usa il codice QR")
            clicca("Mostra la password")
            mostra("Nascondi la password")
            scatta("tv-modulo")
        }
    }
}
