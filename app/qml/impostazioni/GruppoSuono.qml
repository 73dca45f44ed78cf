import QtQuick
import Ondalia

// "Suono": levelling, the three sliders, exclusive output, back to neutral.
GruppoImpostazioni {
    id: gruppo
    titolo: "Suono"
    nota: ScelteSuono.nota

    InterruttoreImpostazioni {
        objectName: "livellamento"
        testo: "Volume pari fra i brani"
        valore: ScelteSuono.livellamento
        alCambio: (v) => ScelteSuono.impostaLivellamento(v)
    }
    CursoreImpostazioni {
        objectName: "cursore_bassi"
        testo: "Bassi"
        testoValore: Math.round(cursore.value) + "%"
        valore: ScelteSuono.bassi
        alCambio: (v) => ScelteSuono.muovi(ScelteSuono.Bassi, v)
        alRilascio: () => ScelteSuono.rilascia()
    }
    CursoreImpostazioni {
        objectName: "cursore_aria"
        testo: "Aria"
        testoValore: Math.round(cursore.value) + "%"
        valore: ScelteSuono.aria
        alCambio: (v) => ScelteSuono.muovi(ScelteSuono.Aria, v)
        alRilascio: () => ScelteSuono.rilascia()
    }
    CursoreImpostazioni {
        objectName: "cursore_spazialita"
        testo: "Spazialità"
        testoValore: Math.round(cursore.value) + "%"
        valore: ScelteSuono.spazialita
        alCambio: (v) => ScelteSuono.muovi(ScelteSuono.Spazialita, v)
        alRilascio: () => ScelteSuono.rilascia()
    }
    InterruttoreImpostazioni {
        objectName: "esclusivo"
        testo: "Uscita esclusiva"
        sotto: "Il suono va diretto alla scheda audio, senza il mixer di Windows"
        valore: ScelteSuono.esclusivo
        alCambio: (v) => ScelteSuono.impostaEsclusivo(v)
    }
    RigaImpostazioni {
        objectName: "neutro"
        testo: "Riporta il suono a neutro"
        colore: Tema.accento
        azione: () => ScelteSuono.neutro()
    }
}
