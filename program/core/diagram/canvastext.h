// Text placed as the diagram and the printed pages place it: by the top-left
// corner of the text, not by its baseline.
#pragma once

#include <QPainter>
#include <QPoint>
#include <QString>

namespace morvane {

// Writes text in the canvas's font and background mode, in black (the colour a
// canvas writes text in, whatever its pen draws lines in); the pen stays as it was.
// The text is one run: no wrapping, and a TAB is not expanded to a tab stop.
void DrawTextAt(QPainter& canvas, QPoint topLeft, const QString& text);

} // namespace morvane
