import QtQuick
import Ondalia

// Until the settings panel arrives: its title and the way out of the
// account.
PaginaSegnaposto {
    id: pagina
    property var esci: null
    titolo: "Impostazioni"
    conIndietro: true

    Column {
        x: pagina.Spazi.sinistra + 32
        y: pagina.Spazi.alto + 140
        spacing: 10
        visible: !!pagina.esci

        CapsulaAzione {
            icona: "persona"
            testo: "Accedi con un altro account"
            azione: () => pagina.esci(true)
        }
        CapsulaAzione {
            testo: "Esci"
            azione: () => pagina.esci(false)
        }
    }
}
