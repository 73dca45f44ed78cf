import QtQuick
import Ondalia

// A colour dot: ringed in white and ticked when chosen, its name in a
// tooltip.
Premibile {
    id: pallino

    property color colore
    property bool scelto
    property bool spuntaScura
    property string nome

    width: 32
    height: 32
    forma: Premibile.Cerchio

    Suggerimento {
        visible: pallino.sopra && pallino.nome !== ""
        text: pallino.nome
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: "white"
        border.width: 2
        visible: pallino.scelto
    }
    Rectangle {
        anchors { fill: parent; margins: pallino.scelto ? 4 : 2 }
        radius: width / 2
        color: pallino.colore
    }
    Icona {
        anchors.centerIn: parent
        visible: pallino.scelto
        nome: "spunta"
        dimensione: 14
        colore: pallino.spuntaScura ? "black" : "white"
    }
}
