import QtQuick
import QtQuick.Window
import Ondalia

// An artist as a round picture, with the name below it when `conNome`.
Premibile {
    id: cerchio

    property var artista
    property real diametro: 132
    property bool conNome: true
    property string etichetta: artista ? artista.nome : ""
    property int righeNome: 1

    objectName: "artista-" + (artista ? artista.chiave : "")
    width: diametro
    implicitWidth: diametro
    implicitHeight: conNome ? diametro + 10 + nome.implicitHeight : diametro
    forma: conNome ? Premibile.Rettangolo : Premibile.Cerchio
    raggio: conNome ? 14 : diametro / 2
    sollevaAlPassaggio: true

    Item {
        width: cerchio.diametro
        height: cerchio.implicitHeight

        OmbraMorbida {
            visible: (cerchio.leggero & 1) === 0
            x: -margine
            y: -margine
            width: cerchio.diametro + 2 * margine
            height: cerchio.diametro + 2 * margine
            forma: Premibile.Cerchio
            colore: "#59000000"
            scostamento: Qt.point(0, 0.04 * cerchio.diametro)
            sfocatura: 0.08 * cerchio.diametro
            soloFuori: true
        }
        Figura {
            width: cerchio.diametro
            height: cerchio.diametro
            sorgente: cerchio.artista ? cerchio.artista.copertina : ""
            raggio: cerchio.diametro / 2
            continuo: false
            dimensione: Math.round(cerchio.diametro * Screen.devicePixelRatio)
            trattieni: false
        }
        Text {
            id: nome
            visible: cerchio.conNome
            y: cerchio.diametro + 10
            width: cerchio.diametro
            text: cerchio.etichetta
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            wrapMode: cerchio.righeNome > 1 ? Text.Wrap : Text.NoWrap
            maximumLineCount: cerchio.righeNome
            color: Tema.testo
            font: Tema.bodyMedium
        }
    }
}
