import QtQuick
import QtTest
import Ondalia

// The television layout driven by the remote's keys only: every page from
// the tab bar down to its last control and back up, never with the focus
// lost and never stuck; and the edge cases of the arrow rules on the real
// views.
Item {
    id: radice
    width: 960
    height: 540

    OndaliaApp {
        id: app
        anchors.fill: parent
    }

    Component { id: sceltaMinuti; SceltaMinuti {} }

    TestCase {
        id: caso
        name: "Televisione"
        when: windowShown

        readonly property var frecce: [Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Right]

        function fuoco() { return radice.Window.activeFocusItem }
        function nome(n) { return n ? FrecceTv.testoDi(n) + " (" + n + ")" : "niente" }
        function scheda(i) { return findChild(app, "schedaTv-" + i) }
        function eScheda(n) { return n && typeof n.objectName === "string" && n.objectName.startsWith("schedaTv-") }
        function dentro(n, antenato) {
            for (let x = n; x; x = x.parent)
                if (x === antenato)
                    return true
            return false
        }

        function inPopup(n) {
            for (let x = n; x; x = x.parent)
                if (String(x).startsWith("QQuickPopupItem"))
                    return true
            return false
        }
        function premi(tasto) {
            keyClick(tasto)
            verify(!FrecceTv.perso(fuoco()), "focus lost after key " + tasto + ", now on " + nome(fuoco()))
        }
        // From every control some arrow leads on; in the page area up always
        // does (to the tab).
        function nonBloccato(n, dove) {
            if (FrecceTv.contenuto && dentro(n, FrecceTv.contenuto))
                return
            for (const k of frecce)
                if (FrecceTv.cercaTv(n, k))
                    return
            fail(dove + ": stuck on " + nome(n))
        }
        // One arrow; when nothing is there the view may still be scrolling
        // rows into being: one more try after the glide.
        function passo(tasto) {
            const prima = fuoco()
            premi(tasto)
            if (fuoco() !== prima)
                return true
            wait(260)
            premi(tasto)
            return fuoco() !== prima
        }
        // Down to the last control, then up to the tab of the page shown.
        function percorri(dove, almeno) {
            const visti = []
            for (let i = 0; i < 150; ++i) {
                nonBloccato(fuoco(), dove)
                if (!passo(Qt.Key_Down))
                    break
                visti.push(FrecceTv.testoDi(fuoco()))
            }
            verify(visti.length >= (almeno === undefined ? 1 : almeno), dove + ": went down " + visti.length + " " + visti)
            for (let i = 0; i < 300 && !eScheda(fuoco()); ++i) {
                nonBloccato(fuoco(), dove)
                verify(passo(Qt.Key_Up), dove + ": up stuck on " + nome(fuoco()))
            }
            verify(eScheda(fuoco()) && fuoco().scelta, dove + ": back on the page's tab, not " + nome(fuoco()))
            return visti
        }
        // Along the tab bar to tab i, and select.
        function apriScheda(i) {
            verify(dentro(fuoco(), findChild(app, "barraTv")), "on the bar: " + nome(fuoco()))
            for (let k = 0; k < 12 && fuoco() !== scheda(i); ++k)
                premi(Number(fuoco().objectName.slice(9)) > i || !eScheda(fuoco()) ? Qt.Key_Left : Qt.Key_Right)
            compare(fuoco(), scheda(i))
            keyClick(Qt.Key_Select)
            wait(400)
            tryVerify(() => scheda(i).scelta)
        }
        // Down from where the focus is until a control named `testo`.
        function giuFinoA(testo) {
            for (let i = 0; i < 80 && FrecceTv.testoDi(fuoco()) !== testo; ++i)
                verify(passo(Qt.Key_Down), "looking for " + testo + ", stuck on " + nome(fuoco()))
            compare(FrecceTv.testoDi(fuoco()), testo)
        }
        function tornaAllaBarra() {
            for (let i = 0; i < 300 && !dentro(fuoco(), findChild(app, "barraTv")); ++i)
                verify(passo(Qt.Key_Up), "up stuck on " + nome(fuoco()))
        }
        function chiudiPopup() {
            keyClick(Qt.Key_Escape)
            wait(400)
        }

        // Each case starts on the tab bar, nothing open over the pages.
        function init() {
            for (let i = 0; i < 3 && (inPopup(fuoco()) || findChild(app, "inAscolto").aperta); ++i) {
                keyClick(Qt.Key_Escape)
                wait(700)
            }
            if (!dentro(fuoco(), findChild(app, "barraTv")))
                tornaAllaBarra()
        }

        function initTestCase() {
            Banco.installaTasti(radice.Window.window)
            tryVerify(() => scheda(0) !== null, 10000)
            tryVerify(() => scheda(0).activeFocus, 3000, "the Home tab takes the focus")
            Banco.suona()
            tryVerify(() => Ascolto.haBrano, 5000)
        }

        function test_1_leSchedeEIlLoroContenuto() {
            const pagine = [[0, "Home"], [1, "Novità"], [2, "Radio"], [3, "Libreria"]]
            for (const [i, dove] of pagine) {
                apriScheda(i)
                percorri(dove)
            }
        }

        function test_2_lePagineDellaLibreria() {
            for (const voce of ["Artisti", "Album", "Brani", "Preferiti", "Generi", "Scaricati", "Sul dispositivo", "Ascolti"]) {
                apriScheda(3)
                giuFinoA(voce)
                keyClick(Qt.Key_Select)
                wait(500)
                percorri(voce, 0)
            }
        }

        function test_3_albumArtistaEUnaNuovaPagina() {
            apriScheda(3)
            giuFinoA("Album")
            keyClick(Qt.Key_Select)
            wait(500)
            premi(Qt.Key_Down) // the first album card
            const pagine = findChild(app, "inAscolto").parent
            keyClick(Qt.Key_Select)
            // The focus left on the card underneath goes to the new page:
            // "Riproduci" asks for it, else its top-left control.
            tryVerify(() => FrecceTv.testoDi(fuoco()) === "Riproduci", 3000, nome(fuoco()))
            percorri("album", 1)
            apriScheda(3)
            giuFinoA("Artisti")
            keyClick(Qt.Key_Select)
            wait(500)
            premi(Qt.Key_Down)
            keyClick(Qt.Key_Select)
            wait(800)
            verify(!FrecceTv.perso(fuoco()))
            percorri("artista", 1)
        }

        function test_4_cercaScrivendoNelCampo() {
            apriScheda(4)
            tryVerify(() => fuoco() instanceof TextInput || FrecceTv.contenuto && dentro(fuoco(), FrecceTv.contenuto), 2000)
            if (!(fuoco() instanceof TextInput))
                premi(Qt.Key_Down)
            verify(fuoco() instanceof TextInput, nome(fuoco()))
            const campo = fuoco()
            for (const c of "brano")
                keyClick(c)
            compare(campo.text, "brano")
            premi(Qt.Key_Left)
            compare(fuoco(), campo, "left moves the cursor, not the focus")
            compare(campo.cursorPosition, 4)
            premi(Qt.Key_Right)
            compare(fuoco(), campo)
            compare(campo.cursorPosition, 5)
            wait(600) // the results
            percorri("ricerca", 1)
        }

        function test_5_inAscoltoCodaETesto() {
            verify(Ascolto.haBrano)
            apriScheda(0)
            // Right of the last tab: the now-playing chip.
            premi(Qt.Key_Right)
            for (let i = 0; i < 6 && fuoco().objectName !== "chipTv"; ++i)
                premi(Qt.Key_Right)
            compare(fuoco().objectName, "chipTv")
            keyClick(Qt.Key_Select)
            const inAscolto = findChild(app, "inAscolto")
            tryVerify(() => inAscolto.coprente, 2000)
            tryVerify(() => dentro(fuoco(), inAscolto), 2000, "now playing takes the focus: " + nome(fuoco()))
            const visti = []
            for (let i = 0; i < 60; ++i) {
                nonBloccato(fuoco(), "in ascolto")
                if (!passo(Qt.Key_Down))
                    break
                visti.push(FrecceTv.testoDi(fuoco()))
            }
            verify(visti.length >= 2, visti)
            for (let i = 0; i < 60; ++i)
                if (!passo(Qt.Key_Up))
                    break
            verify(dentro(fuoco(), inAscolto))
            // The menu, the devices panel and the lyrics, each reached by
            // the arrows from the row of buttons and left with back.
            for (const [bottone, dove] of [["altro", "menu"], ["bottoneUscita", "dispositivi"]]) {
                const b = findChild(inAscolto, bottone)
                for (let i = 0; i < 40 && fuoco() !== b; ++i)
                    premi(b.mapToItem(null, 0, 0).y < fuoco().mapToItem(null, 0, 0).y - 4 ? Qt.Key_Up
                          : b.mapToItem(null, 0, 0).y > fuoco().mapToItem(null, 0, 0).y + 4 ? Qt.Key_Down
                          : b.mapToItem(null, 0, 0).x < fuoco().mapToItem(null, 0, 0).x ? Qt.Key_Left : Qt.Key_Right)
                compare(fuoco(), b, dove + ": reached by the arrows")
                keyClick(Qt.Key_Select)
                wait(500)
                premi(Qt.Key_Down)
                verify(inPopup(fuoco()), dove + ": the focus is in it, not on " + nome(fuoco()))
                for (let i = 0; i < 20; ++i) {
                    nonBloccato(fuoco(), dove)
                    if (!passo(Qt.Key_Down))
                        break
                }
                keyClick(Qt.Key_Escape)
                wait(500)
                compare(fuoco(), b, dove + ": closed, the focus is back on its button")
            }
            keyClick(Qt.Key_Escape)
            tryVerify(() => !inAscolto.visible, 2000)
            tryCompare(fuoco(), "objectName", "chipTv", 2000, "back where it was opened")
        }

        function test_6_impostazioniConICursori() {
            apriScheda(0)
            for (let i = 0; i < 8 && fuoco().objectName !== "ingranaggioTv"; ++i)
                premi(Qt.Key_Right)
            compare(fuoco().objectName, "ingranaggioTv")
            keyClick(Qt.Key_Select)
            wait(500)
            premi(Qt.Key_Down) // a lost focus starts at the panel's first control
            let cursore = null
            const visti = []
            for (let i = 0; i < 150; ++i) {
                nonBloccato(fuoco(), "impostazioni")
                if (fuoco().objectName === "cursore" && cursore === null)
                    cursore = fuoco()
                if (!passo(Qt.Key_Down))
                    break
                visti.push(FrecceTv.testoDi(fuoco()))
            }
            verify(visti.length > 10, visti)
            verify(cursore !== null, "a slider on the way down")
            cursore.forceActiveFocus(Qt.TabFocusReason)
            const prima = cursore.value
            premi(Qt.Key_Right)
            compare(fuoco(), cursore, "right moves the slider")
            verify(cursore.value > prima || cursore.value === cursore.to)
            premi(Qt.Key_Left)
            compare(cursore.value, prima)
            premi(Qt.Key_Up)
            verify(fuoco() !== cursore, "up moves the focus")
            for (let i = 0; i < 150; ++i)
                if (!passo(Qt.Key_Up))
                    break
            chiudiPopup()
            tryCompare(fuoco(), "objectName", "ingranaggioTv", 2000)
        }

        function test_7_suDallaPrimaRigaVaAllaScheda() {
            apriScheda(1)
            premi(Qt.Key_Down)
            verify(dentro(fuoco(), FrecceTv.contenuto))
            verify(FrecceTv.cercaTv(fuoco(), Qt.Key_Up) === null, "nothing above in the page")
            premi(Qt.Key_Up)
            compare(fuoco(), scheda(1), "the tab of the page shown")
        }

        function test_8_registroEModalitaNotte() {
            apriScheda(0)
            Banco.registra()
            Banco.svuotaRighe()
            premi(Qt.Key_Right)
            const righe = Banco.righe()
            verify(righe[0].startsWith("freccia destra: \"Home\" -> \"Novità\" ("), righe[0])
            tryVerify(() => Banco.righe().indexOf("  dopo 300 ms: \"Novità\"") >= 0, 2000, String(Banco.righe()))
            verify(Banco.righe().indexOf("  dopo il microtask: \"Novità\"") >= 0)
            premi(Qt.Key_Left)
            for (let i = 0; i < 8 && fuoco().objectName !== "lunaTv"; ++i)
                premi(Qt.Key_Right)
            keyClick(Qt.Key_Select)
            tryVerify(() => NotteTv.aperta, 2000)
            compare(NotteTv.spento, false, "this screen cannot be switched off: minutes 0")
            Banco.premi(radice.Window.window, Qt.Key_MediaPause)
            tryVerify(() => !Lettore.staSuonando, 3000)
            verify(NotteTv.aperta, "media keys leave night mode open")
            keyClick(Qt.Key_Down)
            tryVerify(() => !NotteTv.aperta, 2000, "any other key closes it")
            tryCompare(fuoco(), "objectName", "lunaTv", 2000)
            Lettore.riprendi()
        }

        function test_9_ilDialogoDeiMinuti() {
            Banco.minutiSalvati(120)
            const d = sceltaMinuti.createObject(radice)
            d.open()
            tryVerify(() => d.opened)
            const due = findChild(d.contentItem, "minuti-120")
            verify(due.marcata)
            tryVerify(() => due.activeFocus, 1000, "the stored choice is focused first")
            let scelto = null
            d.alScelto = (m) => scelto = m
            premi(Qt.Key_Down)
            compare(FrecceTv.testoDi(fuoco()), "Finché non premo un tasto")
            keyClick(Qt.Key_Select)
            compare(scelto, -1)
        }
    }
}
