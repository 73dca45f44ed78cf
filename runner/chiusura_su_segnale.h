#pragma once

class QWindow;

// SIGTERM (the session ending, `kill`) and SIGINT (Ctrl-C) close the window,
// so that the app's own close path runs as for the close button. A second
// signal ends the process at once.
void chiudiSuSegnale(QWindow *finestra);
