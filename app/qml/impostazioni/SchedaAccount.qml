import QtQuick
import Ondalia

// The account at the top of the settings: picture, name, second line and,
// once loading ended without a network, how old what is shown is.
Item {
    id: scheda

    width: parent ? parent.width : 0
    implicitHeight: 76

    property real _apertura: 0
    Component.onCompleted: _apertura = DatiSchedaAccount.apri()
    // What arrives after this is dropped.
    function chiudi() { DatiSchedaAccount.chiudi(_apertura) }

    Avatar {
        id: avatar
        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
        dimensione: 48
        iniziale: DatiSchedaAccount.iniziale
        immagine: DatiSchedaAccount.immagine
    }
    Column {
        anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            objectName: "nomeAccount"
            width: parent.width
            text: DatiSchedaAccount.nome
            color: Tema.testo
            font: Tema.titleMedium
            elide: Text.ElideRight
        }
        Text {
            objectName: "secondaRiga"
            visible: text !== ""
            width: parent.width
            text: DatiSchedaAccount.secondaRiga
            color: Qt.rgba(1, 1, 1, 0.55)
            font: Tema.bodySmall
            elide: Text.ElideRight
        }
        IndicatoreAttivita {
            objectName: "caricamentoAccount"
            visible: DatiSchedaAccount.caricamento
            width: 14
            height: 14
            colore: Qt.rgba(1, 1, 1, 0.55)
        }
        Text {
            objectName: "statoRete"
            visible: text !== ""
            width: parent.width
            text: DatiSchedaAccount.statoRete
            color: Qt.rgba(1, 1, 1, 0.4)
            font: Tema.labelSmall
            elide: Text.ElideRight
        }
    }
}
