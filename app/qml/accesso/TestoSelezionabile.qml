import QtQuick
import Ondalia

// A message the user may select and copy (an address, an error).
TextEdit {
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    horizontalAlignment: TextEdit.AlignHCenter
    color: Qt.rgba(1, 1, 1, 0.7)
    selectionColor: Tema.accento
    selectedTextColor: Tema.suAccento
    font: Tema.bodySmall
    activeFocusOnPress: false
}
