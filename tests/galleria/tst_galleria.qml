// Not a test: pictures of the shared controls in each state, to look at.
// Run under Xvfb: xvfb-run -a build/tests/test_viste -platform xcb -input tests/galleria
// (the PNGs land in the current folder).
import QtQuick
import QtTest
import Ondalia

Rectangle {
    id: radice
    width: 900
    height: 640
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#1b2a4a" }
        GradientStop { position: 0.5; color: "#000000" }
        GradientStop { position: 1; color: "#3a1f12" }
    }

    component Etichetta: Text {
        color: "#99ffffff"
        font: Tema.labelSmall
    }

    Column {
        x: 30; y: 24
        spacing: 22

        Row {
            spacing: 40
            Repeater {
                model: ["normale", "sopra", "premuto", "fuoco", "inerte", "leggero 63"]
                Column {
                    spacing: 8
                    BottoneVetro {
                        objectName: "bottone-" + modelData
                        icona: ["play", "cuore-pieno", "mescola", "altro", "ingranaggio", "cerca"][index]
                        leggero: modelData === "leggero 63" ? 63 : 0
                        azione: modelData === "inerte" ? null : function() {}
                    }
                    Etichetta { text: modelData }
                }
            }
        }

        Row {
            spacing: 24
            Repeater {
                model: ["primario", "normale", "sopra", "fuoco", "inerte"]
                Column {
                    spacing: 8
                    CapsulaAzione {
                        objectName: "capsula-" + modelData
                        primario: modelData === "primario"
                        icona: modelData === "primario" ? "play" : "mescola"
                        testo: modelData === "primario" ? "Riproduci" : "Casuale"
                        azione: modelData === "inerte" ? null : function() {}
                    }
                    Etichetta { text: modelData }
                }
            }
        }

        Row {
            spacing: 30
            Glass {
                width: 300; height: 150
                sollevato: true
                imbottitura: 18
                Column {
                    spacing: 6
                    Text { text: "Glass sollevato"; color: "white"; font: Tema.titleMedium }
                    Text { text: "Riempimento bianco all'11 %, bordo di luce, ombre morbide."; color: "#b3ffffff"; font: Tema.bodySmall; width: 264; wrapMode: Text.WordWrap }
                }
            }
            Glass {
                width: 220; height: 150
                riempimento: "#f21c1c1e"
                raggio: 26
                sollevato: true
                imbottitura: 18
                Text { text: "Pannello pieno"; color: "white"; font: Tema.titleMedium }
            }
            Premibile {
                objectName: "riga"
                width: 220; height: 56
                scalaPremuto: 0.985
                azione: function() {}
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    spacing: 12
                    Icona { nome: "note"; dimensione: 22; colore: Tema.accento; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Riga premibile"; color: "white"; font: Tema.bodyMedium; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }

        Flow {
            width: 840
            spacing: 14
            Repeater {
                model: ["casa", "casa-piena", "scintille", "radio", "microfono", "album", "album-pieno", "note", "cuore",
                    "cuore-pieno", "chitarre", "scarica-piena", "telefono", "grafico", "cerca", "piu", "ingranaggio",
                    "meno", "quadrato", "croce", "indietro", "chevron-destra", "chevron-giu", "persona", "lucchetto",
                    "occhio", "occhio-barrato", "freccia-destra", "riprova", "profilo", "wifi-barrato", "info",
                    "playlist", "play", "pausa", "avanti", "precedente", "mescola", "ripeti", "volume", "testo", "coda",
                    "altro", "orologio", "cestino", "luna", "onda", "esci", "cartella", "timer", "altoparlante"]
                Icona { nome: modelData; dimensione: 24; colore: index % 7 === 3 ? Tema.accento : "white" }
            }
        }
    }

    TestCase {
        name: "Galleria"
        when: windowShown

        function salva(nome) {
            wait(600)
            waitForRendering(radice)
            grabImage(radice).save(nome)
        }

        function test_galleria() {
            mouseMove(findChild(radice, "bottone-sopra"))
            findChild(radice, "bottone-fuoco").forceActiveFocus()
            keyClick(Qt.Key_F9)
            salva("galleria-sopra-fuoco.png")

            mouseMove(findChild(radice, "capsula-sopra"))
            findChild(radice, "capsula-fuoco").forceActiveFocus()
            keyClick(Qt.Key_F9)
            salva("galleria-capsule.png")

            findChild(radice, "bottone-leggero 63").forceActiveFocus()
            keyClick(Qt.Key_F9)
            salva("galleria-leggero.png")

            mousePress(findChild(radice, "bottone-premuto"))
            salva("galleria-premuto.png")
            mouseRelease(findChild(radice, "bottone-premuto"))

            findChild(radice, "riga").forceActiveFocus()
            keyClick(Qt.Key_F9)
            RiduciTrasparenza.attivo = true
            salva("galleria-riduci.png")
            RiduciTrasparenza.attivo = false
        }
    }
}
