import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// The page stack. An instant route opens a page at once with the entry
// animation; a page route slides it in from the side. Every page is wrapped
// in a PaginaMorbida, so its main list scrolls smoothly and keeps its
// offset while it stays on the stack.
StackView {
    id: navigatore

    readonly property bool puoChiudere: depth > 1

    // rottaIstantanea
    function apriIstantanea(componente, proprieta) {
        return push(rotta, { componente: componente, proprieta: proprieta || {}, istantanea: true }, StackView.Immediate)
    }

    // rottaPagina
    function apri(componente, proprieta, istantanea) {
        if (istantanea)
            return apriIstantanea(componente, proprieta)
        return push(rotta, { componente: componente, proprieta: proprieta || {}, istantanea: false }, StackView.PushTransition)
    }

    function sostituisciTutto(componente, proprieta) {
        return replace(null, rotta, { componente: componente, proprieta: proprieta || {}, istantanea: true }, StackView.Immediate)
    }

    function chiudi() {
        if (!puoChiudere)
            return
        pop(currentItem.istantanea ? StackView.Immediate : StackView.PopTransition)
    }

    Component {
        id: rotta
        Item {
            id: voce
            property Component componente
            property var proprieta
            property bool istantanea
            // The page itself, inside its wrappers.
            readonly property Item pagina: morbida.contenuto
            readonly property alias morbida: morbida
            readonly property alias entrata: entrata
            // A remote's arrows stay inside the page (FrecceTv).
            readonly property bool scopoTv: true

            EntrataPagina {
                id: entrata
                anchors.fill: parent
                anima: voce.istantanea
                PaginaMorbida {
                    id: morbida
                    anchors.fill: parent
                    componente: voce.componente
                    proprieta: voce.proprieta
                }
            }
        }
    }

    pushEnter: Transition {
        XAnimator { from: navigatore.width; to: 0; duration: 320; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        XAnimator { from: 0; to: -navigatore.width * 0.3; duration: 320; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        XAnimator { from: -navigatore.width * 0.3; to: 0; duration: 320; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        XAnimator { from: 0; to: navigatore.width; duration: 320; easing.type: Easing.OutCubic }
    }
}
