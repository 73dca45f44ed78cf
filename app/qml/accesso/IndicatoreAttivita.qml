import QtQuick
import QtQuick.Controls.Basic
import Ondalia

// A small activity indicator, light on the dark card.
BusyIndicator {
    width: 32
    height: 32
    running: visible
    palette.dark: Tema.testo
}
