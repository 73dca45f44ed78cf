import QtQuick
import Ondalia

// "Ascolto senza rete": the next tracks kept downloaded, what is downloaded
// and removing it all.
GruppoImpostazioni {
    id: gruppo
    titolo: "Ascolto senza rete"
    nota: ScelteSenzaRete.nota

    InterruttoreImpostazioni {
        objectName: "finestra"
        testo: "Tieni scaricati i prossimi brani"
        sotto: "I 10 brani dopo quello in ascolto"
        valore: ScelteSenzaRete.finestra
        alCambio: (v) => ScelteSenzaRete.impostaFinestra(v)
    }
    RigaImpostazioni {
        objectName: "scaricati"
        testo: "Brani scaricati"
        valore: ScelteSenzaRete.scaricati
    }
    RigaImpostazioni {
        objectName: "togliDownload"
        visible: ScelteSenzaRete.ciSonoDownload
        icona: "cestino"
        colore: "#FF453A"
        testo: "Togli tutti i download"
        azione: () => {
            const c = ScelteSenzaRete.confermaSvuota()
            MenuBrani.conferma(gruppo, c.titolo, c.testo, c.etichetta, {}, (si) => { if (si) ScelteSenzaRete.togliTutti() })
        }
    }
}
