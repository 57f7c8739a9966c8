#include "diagram/canvastext.h"

#include <QFontMetrics>

namespace morvane {

void DrawTextAt(QPainter& canvas, QPoint topLeft, const QString& text)
{
    const QPen linePen = canvas.pen();
    canvas.setPen(Qt::black);
    // Qt would move a TAB on to its next tab stop; here it is one blank character cell.
    const QString run = QString(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
    canvas.drawText(topLeft + QPoint(0, canvas.fontMetrics().ascent()), run);
    canvas.setPen(linePen);
}

} // namespace morvane
