/*
 * Draws text by its top-left corner, lowering the baseline by the font's ascent and restoring the
 * pen.
 */
#include "canvastext.h"

#include <QFontMetrics>

namespace morvane {

void DrawTextAt(QPainter& canvas, QPoint topLeft, const QString& text)
{
    const QPen linePen = canvas.pen();
    canvas.setPen(Qt::black);
    canvas.drawText(topLeft + QPoint(0, canvas.fontMetrics().ascent()), text);
    canvas.setPen(linePen);
}

} // namespace morvane
