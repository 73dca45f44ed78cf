import QtQuick
import QtQuick.Window
import Ondalia

// A list of tracks as one picture: four distinct covers as a 2 × 2 mosaic,
// fewer as the first alone, none as the accent gradient with `icona`.
// `brani` is an ElencoBrani or a list of `brano` values.
Item {
    id: mosaico

    property var brani: []
    property real dimensione: 160
    property real raggio: 10
    property string icona: "playlist"
    property int leggero: Piattaforma.leggero

    // Given directly when a model has them already.
    property var figure: Schede.figureMosaico(brani)

    implicitWidth: dimensione
    implicitHeight: dimensione
    width: dimensione
    height: dimensione

    Loader {
        anchors.fill: parent
        sourceComponent: mosaico.figure.length === 4 ? quattro
            : mosaico.figure.length > 0 ? una
            : vuoto
    }

    Component {
        id: quattro
        Item {
            objectName: "mosaicoQuattro"
            OmbraCopertina {
                visible: (mosaico.leggero & 1) === 0
                anchors.fill: parent
                raggio: mosaico.raggio
            }
            FiguraMosaico {
                anchors.fill: parent
                figure: mosaico.figure
                raggio: mosaico.raggio
                cache: CacheFigure
            }
        }
    }
    Component {
        id: una
        Copertina {
            objectName: "mosaicoUna"
            sorgente: mosaico.figure[0]
            dimensione: mosaico.dimensione
            raggio: mosaico.raggio
            leggero: mosaico.leggero
        }
    }
    Component {
        id: vuoto
        Diagonale {
            objectName: "mosaicoVuoto"
            raggio: mosaico.raggio
            da: Tema.accento
            a: "#FF5E5CE6"
            Icona {
                anchors.centerIn: parent
                nome: mosaico.icona
                dimensione: 0.4 * mosaico.dimensione
                colore: "white"
            }
        }
    }
}
