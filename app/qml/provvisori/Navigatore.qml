import QtQuick
import QtQuick.Controls.Basic

// Stand-in until the shared controls land on main.
StackView {
    id: n
    readonly property bool puoChiudere: depth > 1
    function apriIstantanea(componente, proprieta) { push(componente, proprieta || {}, StackView.Immediate) }
    function apri(componente, proprieta, istantanea) { push(componente, proprieta || {}, istantanea ? StackView.Immediate : StackView.PushTransition) }
    function sostituisciTutto(componente, proprieta) { clear(StackView.Immediate); push(componente, proprieta || {}, StackView.Immediate) }
    function chiudi() { if (depth > 1) pop() }
}
