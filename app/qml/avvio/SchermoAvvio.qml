import QtQuick
import Ondalia

// The start-up screen: the sign-in while there is no library, the shell
// once there is one.
Item {
    id: schermo

    // The shell carries its own.
    BarraTitolo {
        id: barra
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 1
        visible: !Avvio.pronta
    }

    Loader {
        anchors.fill: parent
        focus: true // the shell's back key needs it
        sourceComponent: Avvio.pronta ? guscio : accesso
    }

    Component {
        id: accesso
        SchermataAccesso {
            accesso: Accesso
            margineAlto: barra.height
            onRiprova: Avvio.riprova()
            onAltroAccount: Avvio.esciDaQml(true)
        }
    }
    Component {
        id: guscio
        Guscio {
            nomeMostrato: Avvio.nomeMostrato
            esci: (altro) => Avvio.esciDaQml(!!altro)
        }
    }
}
