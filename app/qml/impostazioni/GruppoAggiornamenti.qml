import QtQuick
import Ondalia

// "Aggiornamenti": the running version, checking for a newer one or
// installing it, and whether to be told when one comes out.
GruppoImpostazioni {
    titolo: "Aggiornamenti"
    nota: ScelteAggiornamenti.nota

    RigaImpostazioni {
        objectName: "versione"
        testo: "Versione"
        valore: ScelteAggiornamenti.versione
    }
    RigaImpostazioni {
        objectName: "controlla"
        visible: !ScelteAggiornamenti.conNuova
        colore: Tema.accento
        testo: ScelteAggiornamenti.testoControlla
        azione: ScelteAggiornamenti.controllabile ? () => ScelteAggiornamenti.controlla() : null
    }
    RigaImpostazioni {
        objectName: "installa"
        visible: ScelteAggiornamenti.conNuova
        icona: "scarica"
        colore: Tema.accento
        testo: ScelteAggiornamenti.testoInstalla
        azione: ScelteAggiornamenti.installabile ? () => ScelteAggiornamenti.installa() : null
    }
    InterruttoreImpostazioni {
        objectName: "avvisiAggiornamenti"
        testo: "Avvisami quando esce una versione nuova"
        valore: ScelteAggiornamenti.avvisi
        alCambio: (v) => ScelteAggiornamenti.impostaAvvisi(v)
    }
}
