// Text placed as the diagram and the printed pages place it: by the top-left
// corner of the text, not by its baseline.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QStringView>

namespace morvane {

// Writes text in the canvas's font and background mode, in black (the colour a
// canvas writes text in, whatever its pen draws lines in); the pen stays as it was.
// The text is one run: no wrapping, and a TAB is not expanded to a tab stop.
void DrawTextAt(QPainter& canvas, QPoint topLeft, const QString& text);

// As DrawTextAt, but only the characters that reach up to x = rightEdge
// (ReachingLength), where the canvas ends: a text of millions of characters
// runs past the positions a painter can hold and would be drawn from the
// wrong place, while this one is drawn like its first characters alone.
void DrawTextUpTo(QPainter& canvas, QPoint topLeft, const QString& text, int rightEdge);

// How many of text's first characters it takes to reach width pixels from
// where the text starts, in the font of metrics: all of them where the text
// is narrower, none where width is 0 or less. It may take more than the
// fewest that reach, but measures no more than it takes, so that a line of
// any length costs about what a line as wide as width costs; and it never
// parts a character from the second half of its surrogate pair or from the
// marks set on it.
qsizetype ReachingLength(const QFontMetricsF& metrics, QStringView text, qreal width);

} // namespace morvane
