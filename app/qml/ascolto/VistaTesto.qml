import QtQuick
import Ondalia

// The lyrics of the current track: synced lines following the position
// (a tap seeks where the track has a length), or the plain text, or why
// there is nothing. It follows the player only while it exists.
Item {
    id: vista

    property bool grande: false
    readonly property var testo: Ascolto.testo
    readonly property real lato: grande ? 30 : 24

    Component.onCompleted: Ascolto.seguiTesto(true)
    Component.onDestruction: Ascolto.seguiTesto(false)

    IndicatoreAttivita {
        anchors.centerIn: parent
        visible: vista.testo.caricamento
    }

    Column {
        objectName: "testoAssente"
        anchors.centerIn: parent
        visible: vista.testo.assente
        spacing: 12
        Icona { anchors.horizontalCenter: parent.horizontalCenter; nome: "testo"; dimensione: 36; colore: Qt.rgba(1, 1, 1, 0.5) }
        Text {
            text: "Testo non disponibile per questo brano"
            color: Qt.rgba(1, 1, 1, 0.6)
            font.family: "Inter"
            font.pixelSize: 15
        }
    }

    ListView {
        id: righe
        objectName: "righeTesto"
        anchors.fill: parent
        visible: count > 0
        clip: true
        model: vista.testo.righe
        reuseItems: true
        cacheBuffer: 400
        header: Item { width: 1; height: righe.height * 0.3 }
        footer: Item { width: 1; height: righe.height * 0.7 }
        boundsBehavior: Flickable.StopAtBounds
        function _scorreLUtente() {
            planata.stop()
            vista.testo.scorrimentoUtente()
        }
        onMovementStarted: _scorreLUtente()
        onMovementEnded: vista.testo.scorrimentoUtente() // the pause counts from letting go
        onFlickStarted: _scorreLUtente()

        delegate: Text {
            id: riga
            required property int index
            required property var modelData
            readonly property bool corrente: index === vista.testo.corrente
            width: righe.width
            topPadding: 8
            bottomPadding: 8
            text: modelData.testo
            wrapMode: Text.Wrap
            color: "white"
            font.family: "Inter"
            font.pixelSize: vista.lato
            font.weight: Font.Bold
            transformOrigin: Item.Left
            property real luce: corrente ? 1 : index < vista.testo.corrente ? 0.42 : 0.3
            Behavior on luce { NumberAnimation { duration: 280 } }
            opacity: luce * RegoleAscolto.sfumaturaBordi(y - righe.contentY + height / 2, righe.height)
            scale: corrente ? 1 : 0.97
            Behavior on scale { NumberAnimation { duration: 380; easing.type: Easing.OutCubic } }
            TapHandler {
                enabled: vista.testo.toccabile
                onTapped: {
                    const f = vista.testo.frazione(riga.index)
                    if (f >= 0)
                        Lettore.vaiA(f)
                }
            }
        }

        NumberAnimation { id: planata; target: righe; property: "contentY"; duration: 450; easing.type: Easing.OutCubic }
        // The wheel glides without a Flickable movement: it is the user's too.
        ControlloreMorbido {
            flickable: righe
            onInMovimentoChanged: if (inMovimento) righe._scorreLUtente()
        }
    }

    // Plain lyrics only.
    Flickable {
        anchors.fill: parent
        visible: vista.testo.semplice !== ""
        clip: true
        contentHeight: semplice.height + vista.height * 0.2
        boundsBehavior: Flickable.StopAtBounds
        Text {
            id: semplice
            y: vista.height * 0.08
            width: parent.width
            text: vista.testo.semplice
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.85)
            font.family: "Inter"
            font.pixelSize: vista.lato * 0.8
            font.weight: Font.Bold
            lineHeight: 1.25
        }
    }

    // The current line 30 % down the view: at once the first time, then gliding.
    Connections {
        target: vista.testo
        function onScorri(riga, subito) {
            if (riga < 0 || riga >= righe.count || (!subito && righe.moving))
                return
            planata.stop()
            righe.forceLayout()
            // A line far away is only estimated before it is laid out: jump there.
            if (righe.itemAtIndex(riga) === null)
                subito = true
            const prima = righe.contentY
            righe.positionViewAtIndex(riga, ListView.Beginning)
            const elemento = righe.itemAtIndex(riga)
            const meta = elemento ? RegoleAscolto.posizioneLettura(elemento.y, righe.height, righe.originY, righe.contentHeight)
                                  : righe.contentY
            if (subito) {
                righe.contentY = meta
                return
            }
            righe.contentY = prima
            planata.to = meta
            planata.start()
        }
    }
}
