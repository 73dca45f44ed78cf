import QtQuick
import Ondalia

// A quiet text action of the sign-in screen.
Premibile {
    id: link

    property string testo

    forma: Premibile.Capsula

    Text {
        leftPadding: 10
        rightPadding: 10
        topPadding: 6
        bottomPadding: 6
        text: link.testo
        color: Tema.accento
        font: Tema.bodyMedium
    }
}
