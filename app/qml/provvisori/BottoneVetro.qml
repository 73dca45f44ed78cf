import QtQuick
import Ondalia

// Stand-in until the shared controls land on main.
Premibile {
    id: b
    property string icona
    property real diametro: 44
    property color coloreIcona: "white"
    width: diametro
    height: diametro
    forma: Premibile.Cerchio
    Glass { anchors.fill: parent; capsula: true }
    Icona { anchors.centerIn: parent; nome: b.icona; colore: b.coloreIcona }
}
