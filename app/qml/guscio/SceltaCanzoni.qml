import QtQuick
import QtQuick.Dialogs
import Ondalia

// The system's picker of music files, opened when an upload asks for it;
// its answer (the chosen files, or none) goes back to the upload.
Item {
    FileDialog {
        id: finestra
        objectName: "selettore"
        title: "Aggiungi brani"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["File audio (*.mp3 *.flac)"]
        onAccepted: Aggiunte.rispondiScelta(selectedFiles)
        onRejected: Aggiunte.rispondiScelta([])
    }
    Connections {
        target: Aggiunte
        function onSceltaRichiesta() { finestra.open() }
    }
}
