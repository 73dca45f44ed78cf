import QtQuick
import Ondalia

// A group of sidebar rows. With a title its header opens and closes it; the
// chevron shows while the mouse is over the header or while it is closed.
Column {
    id: sezione
    property string titolo
    property bool aperta: true
    // Only the user's opening and closing animates, not the rows arriving.
    property bool _animata: false
    default property alias voci: elenco.data
    objectName: "sezione-" + titolo

    width: parent ? parent.width : 0
    spacing: 2

    Item {
        id: testata
        visible: sezione.titolo !== ""
        width: parent.width
        height: 30

        HoverHandler { id: sopra }
        TapHandler {
            onTapped: {
                sezione._animata = true
                sezione.aperta = !sezione.aperta
            }
        }

        Text {
            anchors { left: parent.left; leftMargin: 10; right: chevron.left; verticalCenter: parent.verticalCenter }
            text: sezione.titolo
            color: Qt.rgba(1, 1, 1, 0.45)
            font: Tema.labelSmall
            elide: Text.ElideRight
        }
        Icona {
            id: chevron
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            nome: "chevron-destra"
            dimensione: 12
            colore: Qt.rgba(1, 1, 1, 0.45)
            visible: sopra.hovered || !sezione.aperta
            rotation: sezione.aperta ? 90 : 0
            Behavior on rotation { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } }
        }
    }

    Item {
        id: finestra
        width: parent.width
        height: sezione.aperta ? elenco.implicitHeight : 0
        clip: true
        Behavior on height {
            enabled: sezione._animata
            NumberAnimation { duration: 320; easing.type: Easing.OutCubic }
        }

        Column {
            id: elenco
            // Closed rows take no keyboard focus.
            visible: sezione.aperta || finestra.height > 0
            width: parent.width
            spacing: 2
        }
    }
}
