import QtQuick
import Ondalia

// The radio page: the personal radio, the genre mixes, the artists' radios
// and the recent tracks to start one from. ModelloRadio says what shows.
Item {
    id: pagina

    property var libreria

    readonly property bool largo: Spazi.largo
    readonly property real margine: largo ? 32 : 20
    readonly property real carta: largo ? 172 : 148
    readonly property alias listaPrincipale: scorrimento
    readonly property alias modello: radio

    ModelloRadio {
        id: radio
        libreria: pagina.libreria
        stato: Stato
        radio: Radio
    }

    Flickable {
        id: scorrimento
        objectName: "scorrimentoRadio"
        anchors.fill: parent
        contentHeight: colonna.height
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: colonna
            width: scorrimento.width
            topPadding: pagina.Spazi.alto + 28
            bottomPadding: pagina.Spazi.basso + 24
            spacing: 32

            Column {
                x: pagina.Spazi.sinistra + pagina.margine
                width: Math.max(0, colonna.width - x - pagina.Spazi.destra - pagina.margine)
                spacing: 20
                Text {
                    text: "Radio"
                    color: Tema.testo
                    font: Tema.displaySmall
                }
                Premibile {
                    id: personale
                    objectName: "radioPersonale"
                    visible: radio.seme.valido
                    width: parent.width
                    height: pagina.largo ? 168 : 132
                    raggio: 22
                    scalaPremuto: 0.98
                    sollevaAlPassaggio: true
                    azione: () => radio.avviaRadio(radio.seme)

                    Item {
                        anchors.fill: parent
                        Diagonale {
                            anchors.fill: parent
                            raggio: personale.raggio
                            da: Tema.accento
                            a: RegolePagine.versoNero(Tema.accento, 0.55)
                        }
                        Copertina {
                            id: copertinaSeme
                            anchors { left: parent.left; leftMargin: 20; verticalCenter: parent.verticalCenter }
                            sorgente: radio.seme.copertina
                            dimensione: personale.height - 40
                            raggio: 12
                        }
                        Column {
                            anchors { left: copertinaSeme.right; leftMargin: 18; right: suona.left; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            spacing: 4
                            Text {
                                text: "LA TUA RADIO"
                                color: "#CCFFFFFF"
                                font.family: Tema.labelSmall.family
                                font.pixelSize: Tema.labelSmall.pixelSize
                                font.weight: Tema.labelSmall.weight
                                font.letterSpacing: 0.6
                            }
                            Text {
                                objectName: "testoSeme"
                                width: parent.width
                                text: radio.testoSeme
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: "white"
                                font: Tema.headlineSmall
                            }
                            Text {
                                width: parent.width
                                text: "Brani simili e qualche scoperta, senza fine"
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: "#CCFFFFFF"
                                font: Tema.bodyMedium
                            }
                        }
                        Icona {
                            id: suona
                            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                            nome: "play"
                            dimensione: 34
                            colore: "white"
                        }
                    }
                }
            }

            Fila {
                objectName: "mixRadio"
                visible: radio.mix.length > 0
                width: colonna.width
                titolo: "Mix per te"
                occhiello: "Una radio per ogni umore"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 62
                modello: radio.mix
                delegato: SchedaMix {
                    id: carta
                    required property var modelData
                    mix: modelData
                    larghezza: pagina.carta
                    azione: () => Schede.avviaMix(Radio, carta.modelData.chiave)
                }
            }
            Fila {
                objectName: "radioArtisti"
                visible: radio.artisti.length > 0
                width: colonna.width
                titolo: "Radio dei tuoi artisti"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                readonly property real diametro: pagina.largo ? 132 : 108
                altezza: diametro + 56
                modello: radio.artisti
                delegato: CerchioArtista {
                    id: cerchio
                    required property var modelData
                    artista: modelData.artista
                    etichetta: modelData.etichetta
                    righeNome: 2
                    diametro: pagina.largo ? 132 : 108
                    azione: () => radio.avviaArtista(cerchio.modelData.artista.nome)
                }
            }
            Fila {
                objectName: "ripartiDa"
                visible: radio.ripartiDa.length > 0
                width: colonna.width
                titolo: "Riparti da un brano"
                occhiello: "Dai tuoi ultimi ascolti"
                sinistra: pagina.Spazi.sinistra
                margine: pagina.margine
                altezza: pagina.carta + 52
                modello: radio.ripartiDa
                delegato: SchedaBrano {
                    id: cartaBrano
                    required property var modelData
                    brano: modelData
                    larghezza: pagina.carta
                    tocco: () => radio.avviaRadio(cartaBrano.modelData)
                }
            }
        }
    }
}
