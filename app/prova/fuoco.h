#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

namespace fuoco {

// A short text naming a control: the first text found depth-first under it
// (itself included) that, trimmed, is not empty and not a lone icon glyph
// (one character at or above U+E000); rich text counts by its plain text.
// "?" when there is none.
QString testoDi(const QQuickItem *elemento);

// The kind of an item as its QML type reads: "Premibile", "FocusScope".
QString tipoDi(const QQuickItem *elemento);

// The self-test's line about the focused element; empty when nothing has
// the focus.
QString descrivi(const QQuickWindow &finestra);

} // namespace fuoco
