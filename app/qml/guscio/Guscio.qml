import QtQuick
import Ondalia

// The frame of the signed-in program: the page navigator under the
// floating parts (sidebar or tab bar, notices, title bar). Where it goes is
// StatoGuscio's; this puts the page it names on the navigator.
Item {
    id: guscio
    property string nomeMostrato
    property var esci: null          // the sign-out action
    property real insettoBasso: 0    // the bottom system inset; 0 on a desktop

    readonly property alias stato: statoGuscio
    readonly property alias disposizione: disposizione
    readonly property alias navigatore: navigatore
    readonly property alias avvisi: strato
    readonly property bool tv: Piattaforma.tv
    // The arrows of a remote search the shell's controls (FrecceTv).
    readonly property bool scopoTv: true

    Spazi.fonte: disposizione
    focus: true

    DisposizioneGuscio {
        id: disposizione
        larghezza: guscio.width
        insettoBasso: guscio.insettoBasso
        tv: guscio.tv
    }

    StatoGuscio {
        id: statoGuscio
        largo: disposizione.largo
        profondita: navigatore.puoChiudere ? 2 : 1
        onSostituisciPagine: (indice) => guscio._mostra(indice)
        onChiudiPagina: navigatore.chiudi()
        onChiudiApplicazione: if (Window.window) Window.window.close()
    }

    function _mostra(indice) {
        if (indice === -2)
            navigatore.sostituisciTutto(paginaRicerca, { stato: statoGuscio, conCampo: statoGuscio.ricercaConCampo })
        else if (indice === -1)
            navigatore.sostituisciTutto(paginaPlaylist, { idPlaylist: statoGuscio.playlistAperta, alEliminata: () => statoGuscio._vai(0) })
        else {
            const p = _pagina(indice)
            navigatore.sostituisciTutto(p[0], p[1])
        }
    }

    // The page of a section and what it is given.
    function _pagina(indice) {
        const libreria = Stato.libreria
        switch (indice) {
        case 0: return [home, { libreria: libreria }]
        case 1: return [grigliaAlbum, { libreria: libreria, titolo: "Novità",
                                        sottotitolo: "Gli ultimi arrivati nella libreria", scelta: ModelloAlbum.Novita }]
        case 2: return [paginaRadio, { libreria: libreria }]
        case 3: return [grigliaArtisti, { libreria: libreria }]
        case 4: return [grigliaAlbum, { libreria: libreria, titolo: "Album" }]
        case 5: return [paginaBrani, { libreria: libreria, aggiungiCanzoni: () => Aggiunte.aggiungiCanzoni() }]
        case 6: return [paginaPreferiti, {}]
        case 7: return [grigliaGeneri, { libreria: libreria }]
        case 8: return [paginaScaricati, {}]
        case 9: return [paginaDispositivo, { libreria: libreria }]
        case 10: return [paginaAscolti, { libreria: libreria }]
        case 11: return [paginaLibreria, { stato: statoGuscio }]
        }
        return [segnaposto, { titolo: statoGuscio.etichetta(indice) }]
    }

    // The self-test run's pages: the first of each kind.
    function _apriPrima(tipo) {
        const libreria = Stato.libreria
        const pagina = navigatore
        if (tipo === "album")
            Aperture.apriAlbum(pagina, Elenchi.albumMaggiore(libreria), libreria)
        else if (tipo === "artista")
            Aperture.apriArtista(pagina, Elenchi.primoArtista(libreria), libreria)
        else if (tipo === "genere" && Elenchi.primaFamiglia(libreria) !== "")
            Aperture.apriGenere(pagina, { chiave: Elenchi.primaFamiglia(libreria) }, libreria, true)
        else if (tipo === "playlist" && playlist.voci.length > 0)
            statoGuscio._apriPlaylist(playlist.voci[0].id)
    }

    function _nuovaPlaylist() {
        MenuBrani.chiediNome(guscio, {}, (nome) => { if (nome !== null) playlist.crea(nome) })
    }

    // A back request never leaves by itself: StatoGuscio decides.
    Keys.onBackPressed: (evento) => {
        evento.accepted = true
        if (inAscolto.aperta)
            inAscolto.chiudi()
        else
            statoGuscio.indietro()
    }
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: statoGuscio.indietro()
    }

    SceltaCanzoni {}

    PlaylistLaterali {
        id: playlist
        stato: Stato
        onCreata: (id) => statoGuscio._apriPlaylist(id)
    }

    Component {
        id: segnaposto
        PaginaSegnaposto {}
    }
    Component {
        id: paginaRicerca
        PaginaRicerca {}
    }
    Component {
        id: paginaLibreria
        PaginaLibreria {}
    }
    Component {
        id: home
        Home {}
    }
    Component {
        id: grigliaAlbum
        GrigliaAlbum {}
    }
    Component {
        id: paginaRadio
        PaginaRadio {}
    }
    Component {
        id: grigliaArtisti
        GrigliaArtisti {}
    }
    Component {
        id: grigliaGeneri
        GrigliaGeneri {}
    }
    Component {
        id: paginaDispositivo
        PaginaDispositivo {}
    }
    Component {
        id: paginaPlaylist
        PaginaPlaylist {}
    }
    Component {
        id: paginaBrani
        PaginaBrani {}
    }
    Component {
        id: paginaAscolti
        PaginaAscolti {}
    }
    Component {
        id: paginaPreferiti
        PaginaPreferiti {}
    }
    Component {
        id: paginaScaricati
        PaginaScaricati {}
    }

    SfondoAmbiente {
        anchors.fill: parent
        coperto: inAscolto.coprente
    }

    Navigatore {
        id: navigatore
        anchors.fill: parent
        visible: !inAscolto.coprente
        focus: false
        Component.onCompleted: {
            const p = guscio._pagina(0)
            apriIstantanea(p[0], p[1])
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: disposizione.altezzaOmbra
        visible: !guscio.tv && !inAscolto.coprente
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: disposizione.stopMedio; color: "#B3000000" }
            GradientStop { position: disposizione.stopPieno; color: "#FA000000" }
            GradientStop { position: 1; color: "black" }
        }
    }

    BarraLaterale {
        visible: !guscio.tv && disposizione.largo && !inAscolto.coprente
        x: 12
        y: 40
        width: 248
        height: Math.max(0, guscio.height - 40 - 12)
        stato: statoGuscio
        nomeMostrato: guscio.nomeMostrato
        apriImpostazioni: () => guscio.apriImpostazioni()
        nuovaPlaylist: () => guscio._nuovaPlaylist()
    }

    MiniLettore {
        objectName: "miniLettore"
        visible: !guscio.tv && !inAscolto.coprente
        x: disposizione.sinistraMini
        width: disposizione.larghezzaMini
        height: 64
        anchors { bottom: parent.bottom; bottomMargin: disposizione.bassoMini }
        largo: disposizione.largo
        apri: () => guscio.apriInAscolto()
    }

    BarraSchede {
        objectName: "barraSchede"
        visible: !guscio.tv && !disposizione.largo && !inAscolto.coprente
        anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12; bottom: parent.bottom; bottomMargin: guscio.insettoBasso + 12 }
        height: 62
        stato: statoGuscio
    }

    // Television: the page edge fades out under the top bar.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 104
        visible: guscio.tv && !Piattaforma.senza(64) && !inAscolto.visible
        gradient: Gradient {
            GradientStop { position: 0; color: Tema.sfondo }
            GradientStop { position: 0.55; color: Qt.rgba(Tema.sfondo.r, Tema.sfondo.g, Tema.sfondo.b, 0.85) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Loader {
        id: barraTv
        objectName: "barraTv"
        active: guscio.tv
        visible: !inAscolto.visible
        anchors { left: parent.left; leftMargin: 24; right: parent.right; rightMargin: 24; top: parent.top; topMargin: 10 }
        height: 48
        sourceComponent: BarraTv {
            stato: statoGuscio
            apriInAscolto: () => guscio.apriInAscolto()
            apriNotte: () => guscio.apriNotteTv()
            apriImpostazioni: () => guscio.apriImpostazioni()
        }
    }

    // Over the pages and their floating parts; notices and the title bar
    // stay on top of it.
    InAscolto {
        id: inAscolto
        objectName: "inAscolto"
        readonly property bool scopoTv: true
        anchors.fill: parent
        menuInAscolto: (contesto, brano, punto) => MenuBrani.menuInAscolto(contesto, brano, punto, () => inAscolto.chiudi())
        menuTimer: (contesto, punto) => MenuBrani.menuTimer(contesto, punto)
        apriDispositivi: () => MenuBrani.apriDispositivi(inAscolto)
        apriNotteTv: () => guscio.apriNotteTv()
        onChiusa: {
            if (guscio.tv && guscio._fuocoPrimaDellAscolto && guscio._fuocoPrimaDellAscolto.visible)
                guscio._fuocoPrimaDellAscolto.forceActiveFocus(Qt.TabFocusReason)
            else
                guscio.forceActiveFocus()
        }
    }

    StratoAvvisi {
        id: strato
        anchors.fill: parent
        margineAlto: guscio.tv ? 64 : 38
    }

    BarraTitolo {
        visible: !guscio.tv
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 38
    }

    // Television: arrows that find nothing above the page go up to the tab
    // of the page shown; a page pushed gets the focus on its first control.
    function schedaTv(indice) {
        return barraTv.item ? barraTv.item.scheda(indice) : null
    }
    function _fuocoSuScheda() {
        const s = schedaTv(barraTv.item ? barraTv.item.scelta : 0)
        if (s)
            s.forceActiveFocus(Qt.TabFocusReason)
        return s !== null
    }
    OsservaFuocoTv {
        navigatore: guscio.tv ? guscio.navigatore : null
    }
    Component.onCompleted: {
        GanciGuscio.sezioneAttiva = true
        if (tv) {
            FrecceTv.contenuto = navigatore
            FrecceTv.suInCima = (nodo) => guscio._nelleRotte(nodo) && guscio._fuocoSuScheda()
        }
    }
    Component.onDestruction: {
        GanciGuscio.sezioneAttiva = false
        if (tv && FrecceTv.contenuto === navigatore) {
            FrecceTv.contenuto = null
            FrecceTv.suInCima = undefined
        }
    }
    function _nelleRotte(nodo) {
        for (let n = nodo; n; n = n.parent)
            if (n === navigatore)
                return true
        return false
    }
    // The Home tab takes the focus once the shell has settled, unless the
    // user is already typing.
    Timer {
        running: guscio.tv
        interval: 400
        onTriggered: {
            const f = guscio.Window.activeFocusItem
            if (!(f && (f instanceof TextInput || f instanceof TextEdit))) {
                const casa = guscio.schedaTv(0)
                if (casa)
                    casa.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }

    property Item _fuocoPrimaDellAscolto: null
    Component { id: paginaNotte; PaginaNotte {} }
    Component { id: sceltaMinuti; SceltaMinuti {} }
    // Night mode: on this platform the screen cannot be switched off, so it
    // opens at once with the dim light only.
    function apriNotteTv() {
        if (!NotteTv.schermoDisponibile) {
            _apriNotte(0)
            return
        }
        const d = sceltaMinuti.createObject(MenuBrani._radice(guscio), {
            alScelto: (m) => { NotteTv.salvaMinuti(m); guscio._apriNotte(m) } })
        d.open()
    }
    function _apriNotte(minuti) {
        if (NotteTv.aperta)
            return
        paginaNotte.createObject(MenuBrani._radice(guscio), { minuti: minuti }).open()
    }

    // The self-test run drives the shell through these.
    Connections {
        target: GanciGuscio
        function onSezioneRichiesta(indice) { statoGuscio._vai(indice) }
        function onInAscoltoRichiesto() { guscio.apriInAscolto() }
        function onVistaInAscoltoRichiesta(vista) { inAscolto.vista = vista }
        function onImpostazioniRichieste() { guscio.apriImpostazioni() }
        function onDispositiviRichiesti() { MenuBrani.apriDispositivi(guscio) }
        function onPaginaRichiesta(tipo) { guscio._apriPrima(tipo) }
        function onRicercaRichiesta(testo) { statoGuscio.digitaRicerca(testo) }
        function onCercaCanzoneRichiesta(testo) {
            const dialogo = MenuBrani.cercaCanzone(guscio, testo)
            if (dialogo)
                dialogo.ricerca.vai(testo)
        }
        function onScorrimentoRichiesto(px) {
            const pagina = navigatore.currentItem ? navigatore.currentItem.pagina : null
            const lista = pagina ? pagina.listaPrincipale : null
            if (lista)
                lista.contentY = Math.max(0, Math.min(px, lista.contentHeight - lista.height))
        }
        function onSvuotaRichiesto() {
            const pagina = navigatore.currentItem ? navigatore.currentItem.pagina : null
            if (pagina && typeof pagina.svuota === "function")
                pagina.svuota()
        }
        function onChiusuraDialogoRichiesta() {
            const dialogo = MenuBrani._ultimo("dialogo")
            if (dialogo && dialogo.visible)
                dialogo.close()
        }
        function onConfermaRichiesta() {
            const dialogo = MenuBrani._ultimo("dialogo")
            if (dialogo && typeof dialogo.rispondi === "function") {
                dialogo.rispondi(true)
                dialogo.close()
            }
        }
        function onNotteRichiesta() { guscio.apriNotteTv() }
    }

    function apriImpostazioni() {
        MenuBrani.apriImpostazioni(guscio, guscio.esci)
    }

    // From a track menu: above the page shown now, in the library shown now.
    function apriAlbum(brano) {
        Aperture.apriAlbum(navigatore, Elenchi.albumDi(brano), Stato.libreria)
    }
    function apriArtista(chiave) {
        Aperture.apriArtista(navigatore, Elenchi.artistaDi(Stato.libreria, chiave), Stato.libreria)
    }
    Connections {
        target: AzioniBrano
        function onApriAlbum(brano) { guscio.apriAlbum(brano) }
        function onApriArtista(chiave) { guscio.apriArtista(chiave) }
    }

    function apriInAscolto() {
        _fuocoPrimaDellAscolto = Window.activeFocusItem
        inAscolto.apri()
        if (tv)
            FrecceTv.sistema(inAscolto)
    }
}
