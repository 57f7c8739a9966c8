#include "textwindow/shownline.h"

#include "spectrumfiles/textlines.h"

#include <QList>
#include <QString>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvane {

namespace {

// Up to this many characters a line is laid out whole, in a moment.
constexpr qsizetype WholeLineColumns = 4096;
// A piece never holds more characters than this, also where characters take
// no room at all.
constexpr qsizetype MaxPieceColumns = 16384;

// The line's tab stops as a piece that starts at left sees them, as far as
// width past left: the stops a layout makes itself count from its own start.
QList<qreal> TabStops(double left, double width)
{
    const double shift = std::fmod(left, TabStopDistance);
    const auto count = static_cast<qsizetype>(std::ceil(width / TabStopDistance)) + 2;
    QList<qreal> stops;
    stops.reserve(count);
    for (qsizetype i = 1; i <= count; ++i) {
        stops.append(i * TabStopDistance - shift);
    }
    return stops;
}

} // namespace

TShownLine::TShownLine(QStringView line, const QFont& font, TCharAdvances& advances) : line(line), font(font)
{
    if (line.size() > WholeLineColumns) {
        geometry.emplace(line, advances);
    } else {
        LayOut(0, line.size());
    }
}

double TShownLine::Width() const
{
    return geometry ? geometry->Width() : right;
}

bool TShownLine::Covers(double from, double to) const
{
    return layout && (start == 0 || left <= from) && (end == line.size() || right >= to);
}

void TShownLine::Cover(double from, double to)
{
    if (!geometry || Covers(from, to)) {
        return;
    }
    // A viewport's width to either side, so that the next scroll steps find
    // their place already laid out.
    const double margin = to - from;
    const qsizetype first = CharacterAround(line, geometry->ColumnAt(from - margin)).From;
    const qsizetype last = std::min({geometry->ColumnAt(to + margin) + 1, first + MaxPieceColumns, line.size()});
    LayOut(first, std::max(first, CharacterAround(line, last).From));
}

void TShownLine::LayOut(qsizetype from, qsizetype to)
{
    start = from;
    end = to;
    left = geometry ? geometry->XOf(from) : 0;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStopDistance);
    if (geometry) {
        option.setTabArray(TabStops(left, geometry->XOf(to) - left));
    }
    layout = std::make_unique<QTextLayout>(ShownText(line.sliced(from, to - from)), font);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    right = geometry ? geometry->XOf(to) : std::ceil(layout->lineAt(0).naturalTextWidth());
}

void TShownLine::Draw(QPainter& painter, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
                      const QTextCharFormat& selected) const
{
    QList<QTextLayout::FormatRange> ranges;
    const qsizetype from = std::max(selectedFrom, start);
    const qsizetype to = std::min(selectedTo, end);
    if (from < to) {
        ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), selected});
    }
    layout->draw(&painter, origin + QPointF(left, 0), ranges);
}

double TShownLine::XOf(qsizetype column) const
{
    return geometry ? geometry->XOf(column) : layout->lineAt(0).cursorToX(static_cast<int>(column));
}

qsizetype TShownLine::ColumnAt(double x) const
{
    if (geometry && !Covers(x, x)) {
        return geometry->NearestColumn(x);
    }
    // Kept within the layout's reach: its places overflow past about 33
    // million pixels.
    return start + EdgeInPiece(std::clamp(x - left, -1.0, right - left + 1));
}

// The layout's own nearest edge lies at the line's end inside a character of
// three or more units, and near the end of such a character the character it
// finds under a place is already the next one. So the character it finds and
// those on either side are measured, and the edge is taken from the one that
// x falls in.
int TShownLine::EdgeInPiece(double x) const
{
    const QTextLine row = layout->lineAt(0);
    const int under = row.xToCursor(x, QTextLine::CursorOnCharacter);
    const int found = layout->isValidCursorPosition(under) ? under : layout->previousCursorPosition(under);
    int edge = 0;
    double outside = std::numeric_limits<double>::infinity();
    for (const int from : {layout->previousCursorPosition(found), found, layout->nextCursorPosition(found)}) {
        const int to = layout->nextCursorPosition(from);
        if (to == from) {
            continue; // the piece's end
        }
        const double a = row.cursorToX(from);
        const double b = row.cursorToX(to);
        const double beside = std::max({0.0, std::min(a, b) - x, x - std::max(a, b)});
        if (beside < outside) {
            outside = beside;
            edge = std::abs(x - a) <= std::abs(x - b) ? from : to;
        }
    }
    return edge;
}

} // namespace morvane
