#pragma once

#include <memory>

class QQuickWindow;
class QWindow;

// The program's window: hidden, titled "ondalia", at (10, 10) with
// 1280 × 720 logical pixels. The renderer must be chosen before.
std::unique_ptr<QQuickWindow> creaFinestra();

// Shows the window once the app's content is in it.
void mostraFinestra(QQuickWindow *finestra);

// Shows the window (restored when minimised) in front of the others and
// asks for the keyboard.
void portaInPrimoPiano(QWindow *finestra);
