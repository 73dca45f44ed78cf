import QtQuick
import QtTest
import Ondalia

Item {
    id: radice
    width: 300
    height: 400

    ListView {
        id: lista
        anchors.fill: parent
        model: 20
        delegate: Rectangle { width: lista.width; height: 50; color: index % 2 ? "#222" : "#444" }
        ControlloreMorbido { id: morbido; flickable: lista }
    }

    TestCase {
        name: "RotellaMorbida"
        when: windowShown

        function init() {
            lista.contentY = 0
        }

        function fermo() {
            tryCompare(morbido, "inMovimento", false)
        }

        function test_trePassiSiSommano() {
            for (let i = 0; i < 3; ++i)
                mouseWheel(lista, 150, 200, 0, -120)
            verify(morbido.inMovimento)
            fermo()
            compare(lista.contentY, 300)
        }

        function test_laRotellaFermaUnLancio() {
            lista.flick(0, -3000)
            verify(lista.flicking)
            mouseWheel(lista, 150, 200, 0, -120)
            verify(!lista.flicking)
            fermo()
            const dopo = lista.contentY
            wait(100)
            compare(lista.contentY, dopo)
        }

        function test_passoMinuscoloNonMuove() {
            morbido.passo(0.3)
            verify(!morbido.inMovimento)
            compare(lista.contentY, 0)
        }

        function test_fermoAiBordi() {
            // 20 rows of 50 in 400: the list ends at 600.
            for (let i = 0; i < 10; ++i)
                mouseWheel(lista, 150, 200, 0, -120)
            fermo()
            compare(lista.contentY, 600)
            mouseWheel(lista, 150, 200, 0, -120)
            verify(!morbido.inMovimento, "a step past the end is swallowed")
            compare(lista.contentY, 600)
            mouseWheel(lista, 150, 200, 0, 120)
            fermo()
            compare(lista.contentY, 500)
            for (let j = 0; j < 8; ++j)
                mouseWheel(lista, 150, 200, 0, 120)
            fermo()
            compare(lista.contentY, 0)
        }
    }
}
