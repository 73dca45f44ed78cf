import QtQuick
import QtTest
import Ondalia

// The activity indicator must draw something and move with the software
// renderer these tests use (Qt's own busy indicator draws nothing there).
Item {
    id: radice
    width: 80
    height: 80

    Rectangle { anchors.fill: parent; color: "#101010" }

    IndicatoreAttivita {
        id: indicatore
        anchors.centerIn: parent
        width: 40
        height: 40
    }

    TestCase {
        name: "IndicatoreAttivita"
        when: windowShown

        function chiari(immagine) {
            let n = 0
            for (let y = 0; y < immagine.height; y += 2)
                for (let x = 0; x < immagine.width; x += 2)
                    if (Qt.colorEqual(immagine.pixel(x, y), "#101010") === false)
                        ++n
            return n
        }

        function test_giraEDisegna() {
            waitForRendering(radice)
            const prima = grabImage(radice)
            verify(chiari(prima) > 10, "l'indicatore non disegna niente")
            tryVerify(() => !grabImage(radice).equals(prima), 2000, "l'indicatore è fermo")
        }
    }
}
