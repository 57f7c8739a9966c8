#include "diagram/canvastext.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// Qt would move a TAB on to its next tab stop; here it is one blank character cell.
QString CanvasRun(const QString& text)
{
    return QString(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

void DrawRun(QPainter& canvas, QPoint topLeft, const QString& run)
{
    const QPen linePen = canvas.pen();
    canvas.setPen(Qt::black);
    canvas.drawText(topLeft + QPoint(0, canvas.fontMetrics().ascent()), run);
    canvas.setPen(linePen);
}

char32_t CodePointAt(QStringView text, qsizetype at)
{
    const QChar first = text[at];
    if (first.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(first, text[at + 1]);
    }
    return first.unicode();
}

// The first place at or after at where text can be cut without parting a
// character from the second half of its surrogate pair or from its marks.
qsizetype CharacterEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && (text[at].isLowSurrogate() || QChar::isMark(CodePointAt(text, at)))) {
        at += QChar::requiresSurrogates(CodePointAt(text, at)) ? 2 : 1;
    }
    return at;
}

} // namespace

void DrawTextAt(QPainter& canvas, QPoint topLeft, const QString& text)
{
    DrawRun(canvas, topLeft, CanvasRun(text));
}

void DrawTextUpTo(QPainter& canvas, QPoint topLeft, const QString& text, int rightEdge)
{
    const QString run = CanvasRun(text);
    const QFontMetricsF metrics(canvas.font(), canvas.device());
    DrawRun(canvas, topLeft, run.first(ReachingLength(metrics, run, qreal(rightEdge) - topLeft.x())));
}

// A first guess by the font's average character, then twice as many until
// they reach.
qsizetype ReachingLength(const QFontMetricsF& metrics, QStringView text, qreal width)
{
    if (!(width > 0) || text.isEmpty()) {
        return 0;
    }
    const qreal cell = std::max<qreal>(1, metrics.averageCharWidth());
    auto length = static_cast<qsizetype>(std::min(std::ceil(width / cell), qreal(text.size())));
    while (length < text.size() && metrics.horizontalAdvance(text.first(length).toString()) < width) {
        length = std::min(text.size(), 2 * length);
    }
    return CharacterEnd(text, length);
}

} // namespace morvane
