import QtQuick
import Ondalia

// After a page is pushed on the navigator, a focus left behind on the page
// underneath (or on nothing) goes to the new page's top-left control.
QtObject {
    property Item navigatore: null

    property Connections _pagine: Connections {
        target: navigatore
        function onCurrentItemChanged() { FrecceTv.sistema(navigatore) }
    }
}
