import QtQuick
import QtQuick.Dialogs
import Ondalia

// "Musica sul dispositivo": the switch, the folders read, adding and
// removing folders, reading them again.
GruppoImpostazioni {
    id: gruppo
    titolo: "Musica sul dispositivo"
    nota: ScelteLocali.nota

    function _aggiungi() {
        if (ScelteLocali.sceltaFissa !== "")
            ScelteLocali.aggiungi(ScelteLocali.sceltaFissa)
        else
            scelta.open()
    }

    FolderDialog {
        id: scelta
        title: "Aggiungi una cartella"
        onAccepted: ScelteLocali.aggiungi(selectedFolder.toString())
    }

    InterruttoreImpostazioni {
        objectName: "locali"
        testo: "Mostra i file del dispositivo"
        valore: ScelteLocali.attivo
        alCambio: (v) => ScelteLocali.impostaAttivo(v)
    }
    Repeater {
        model: ScelteLocali.attivo ? ScelteLocali.cartelle : []
        Item {
            id: cartella
            required property var modelData
            required property int index
            objectName: "cartella_" + index
            width: gruppo.width
            implicitHeight: 44
            Icona {
                id: simbolo
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                nome: "cartella"
                dimensione: 18
                colore: Qt.rgba(1, 1, 1, 0.55)
            }
            Text {
                anchors {
                    left: simbolo.right; leftMargin: 12
                    right: togli.visible ? togli.left : parent.right; rightMargin: togli.visible ? 8 : 14
                    verticalCenter: parent.verticalCenter
                }
                text: cartella.modelData.percorso
                color: Tema.testo
                font: Tema.bodySmall
                elide: Text.ElideMiddle
            }
            Premibile {
                id: togli
                objectName: "togliCartella"
                visible: cartella.modelData.rimovibile
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: 32
                height: 32
                forma: Premibile.Cerchio
                azione: () => ScelteLocali.togli(cartella.index)
                Icona {
                    anchors.centerIn: parent
                    nome: "meno-cerchio"
                    dimensione: 20
                    colore: "#FF453A"
                }
            }
        }
    }
    RigaImpostazioni {
        objectName: "aggiungiCartella"
        visible: ScelteLocali.attivo
        icona: "piu"
        colore: Tema.accento
        testo: "Aggiungi una cartella…"
        azione: () => gruppo._aggiungi()
    }
    RigaImpostazioni {
        objectName: "rileggi"
        visible: ScelteLocali.attivo
        testo: ScelteLocali.testoRileggi
        valore: ScelteLocali.numero
        azione: ScelteLocali.rileggibile ? () => ScelteLocali.rileggi() : null
    }
}
