import QtQuick
import Ondalia

// Who is signed in, with the way to the settings.
Item {
    id: profilo
    required property StatoGuscio stato
    property string nome
    property var apriImpostazioni: null

    readonly property string nomeMostrato: stato.nomeProfilo(nome)
    implicitHeight: 52

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    Rectangle {
        id: avatar
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter; verticalCenterOffset: 3 }
        width: 30
        height: 30
        radius: 15
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#FF9F0A" }
            GradientStop { position: 1; color: "#FF375F" }
        }
        Text {
            anchors.centerIn: parent
            text: profilo.stato.inizialeProfilo(profilo.nome)
            color: "white"
            font.family: Tema.bodyMedium.family
            font.pixelSize: 14
            font.weight: Font.Bold
        }
    }
    Text {
        id: etichetta
        anchors { left: avatar.right; leftMargin: 10; right: ingranaggio.left; rightMargin: 6; verticalCenter: avatar.verticalCenter }
        text: profilo.nomeMostrato
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Tema.testo
        font: Tema.bodyMedium
    }
    Premibile {
        id: ingranaggio
        anchors { right: parent.right; rightMargin: 4; verticalCenter: avatar.verticalCenter }
        width: 32
        height: 32
        forma: Premibile.Cerchio
        azione: profilo.apriImpostazioni
        Icona {
            anchors.centerIn: parent
            nome: "ingranaggio"
            dimensione: 18
            colore: Qt.rgba(1, 1, 1, 0.7)
        }
    }
}
