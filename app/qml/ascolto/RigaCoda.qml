import QtQuick
import Ondalia

// One track of the queue list. Tapping plays it; where the queue can be
// edited, it can be removed (hover button, sideways swipe, or the focusable
// button on a television) and dragged by its handle.
Item {
    id: riga

    required property int index
    required property int numero
    required property int indice
    required property string titolo
    required property string artista
    required property string copertina
    required property int durata
    property var modello: null
    property bool modificabile: true
    property bool tv: Piattaforma.tv
    property bool sollevata: false
    property ListView elenco: null
    property real yInLista: 0

    width: elenco ? elenco.width : 300
    z: sollevata ? 10 : 0
    height: 56

    // The entry as it was when the user removed it: the collapse takes a
    // moment, and the queue may move meanwhile.
    property var _daTogliere: null
    function togli() {
        _daTogliere = { numero: numero, indice: indice }
        chiusura.start()
    }

    // A list reuses this row for another entry: nothing of the last one's
    // collapse or swipe may stay.
    function rimetti() {
        chiusura.stop()
        ritorno.stop()
        _daTogliere = null
        height = 56
        contenuto.x = 0
        contenuto.y = 0
    }

    // The row was dropped `dy` below its place: the list row it landed on.
    function _lascia(dy) {
        contenuto.y = 0
        if (!elenco || !modello)
            return
        let a = elenco.indexAt(width / 2, yInLista + height / 2 + dy)
        if (a < 0)
            a = dy < 0 ? 0 : elenco.count - 1
        if (a !== index)
            modello.riordina(index, a)
    }

    SequentialAnimation {
        id: chiusura
        NumberAnimation { target: riga; property: "height"; to: 0; duration: 300; easing.type: Easing.OutCubic }
        ScriptAction { script: riga.modello.togli(riga._daTogliere.numero, riga._daTogliere.indice) }
    }
    clip: chiusura.running

    // Behind the row while it is swiped away.
    Rectangle {
        anchors.fill: parent
        visible: contenuto.x !== 0
        color: "#FFFF3B30"
        radius: 12
        Row {
            anchors { right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter }
            spacing: 6
            Icona { nome: "cestino"; dimensione: 16; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "Togli"; color: "white"; font.family: "Inter"; font.pixelSize: 14; font.weight: Font.DemiBold }
        }
    }

    Premibile {
        id: contenuto
        width: riga.width
        height: riga.height
        raggio: 12
        scalaPremuto: 0.985
        scale: riga.sollevata ? 1.03 : 1
        azione: () => riga.modello.salta(riga.numero, riga.indice)

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(0x2C / 255, 0x2C / 255, 0x2E / 255, riga.sollevata ? 0.96 : 0)
        }

        Figura {
            id: immagine
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            raggio: 6
            trattieni: false
            dimensione: 72
            sorgente: riga.copertina
        }
        Column {
            anchors {
                left: immagine.right; leftMargin: 12
                right: destra.left; rightMargin: 10
                verticalCenter: parent.verticalCenter
            }
            Text {
                width: parent.width
                text: riga.titolo
                color: "white"
                font.family: "Inter"
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: riga.artista
                color: Qt.rgba(1, 1, 1, 0.55)
                font.family: "Inter"
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Row {
            id: destra
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 6
            Item {
                width: Math.max(durataTesto.implicitWidth, 24)
                height: 28
                Text {
                    id: durataTesto
                    anchors.centerIn: parent
                    visible: !togliSopra.visible
                    text: Formati.durata(riga.durata)
                    color: Qt.rgba(1, 1, 1, 0.55)
                    font.family: "Inter"
                    font.pixelSize: 12
                }
                // Desktop: in the duration's place while the pointer is over the row.
                Premibile {
                    id: togliSopra
                    objectName: "togliSopra"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    visible: riga.modificabile && !riga.tv && (contenuto.sopra || sopra)
                    forma: Premibile.Cerchio
                    raggio: 14
                    azione: () => riga.togli()
                    Icona { anchors.centerIn: parent; nome: "meno-cerchio"; dimensione: 18; colore: Qt.rgba(1, 1, 1, 0.85) }
                    Suggerimento { visible: togliSopra.sopra; text: "Togli dalla coda" }
                }
            }
            // Television: a remove button the focus can reach.
            Premibile {
                id: togliTv
                objectName: "togliTv"
                visible: riga.modificabile && riga.tv
                width: 32
                height: 32
                forma: Premibile.Cerchio
                raggio: 16
                // The focus moves on before the row goes away.
                azione: () => {
                    if (togliTv.activeFocus)
                        FrecceTv.passaOltre(togliTv)
                    riga.togli()
                }
                Accessible.name: "Togli dalla coda"
                Icona { anchors.centerIn: parent; nome: "meno-cerchio"; dimensione: 18; colore: Qt.rgba(1, 1, 1, 0.85) }
            }
            Item {
                objectName: "maniglia"
                visible: riga.modificabile && !riga.tv
                width: 24
                height: 36
                Icona { anchors.centerIn: parent; nome: "maniglia"; dimensione: 16; colore: Qt.rgba(1, 1, 1, 0.5) }
                DragHandler {
                    id: presa
                    target: null
                    xAxis.enabled: false
                    grabPermissions: PointerHandler.TakeOverForbidden
                    onActiveChanged: {
                        riga.sollevata = active
                        if (!active)
                            riga._lascia(translation.y)
                    }
                    onTranslationChanged: if (active) contenuto.y = translation.y
                }
            }
        }

        // Desktop: swipe sideways to remove.
        DragHandler {
            id: scorri
            enabled: riga.modificabile && !riga.tv
            yAxis.enabled: false
            target: null
            onTranslationChanged: if (active) contenuto.x = Math.min(0, translation.x)
            onActiveChanged: {
                if (active)
                    return
                if (contenuto.x < -riga.width * 0.35)
                    riga.togli()
                else
                    ritorno.start()
            }
        }
        NumberAnimation { id: ritorno; target: contenuto; property: "x"; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
}
