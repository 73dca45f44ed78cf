import QtQuick
import Ondalia

// Builds its content from `componente` and owns one smooth-wheel controller
// for its whole life, steering the content's list `lista`.
Item {
    id: scorrevole

    property Component componente
    property var proprieta: ({})
    property Item lista: null
    readonly property alias controllore: controllore
    readonly property Item contenuto: _contenuto

    property Item _contenuto: null

    ControlloreMorbido {
        id: controllore
        flickable: scorrevole.lista
    }

    Component.onCompleted: {
        if (!componente)
            return
        _contenuto = componente.createObject(scorrevole, proprieta || {})
        if (_contenuto)
            _contenuto.anchors.fill = scorrevole
        else
            console.warn("Scorrevole:", componente.errorString())
    }
}
