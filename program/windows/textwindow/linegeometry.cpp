/*
 * Adds up character advances over a whole line once, keeping a running place at regular columns,
 * and answers later questions by walking on from the nearest kept place. After is the one step
 * that the constructor, XOf and ColumnAt share, so their places agree exactly.
 */
#include "textwindow/linegeometry.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

// How far CharacterAround looks either way.
constexpr qsizetype CharacterReach = 32;

} // namespace

TCharacterSpan CharacterAround(QStringView line, qsizetype column)
{
    if (column >= line.size()) {
        return {line.size(), line.size()};
    }
    // The finder sees only this window, which keeps the cost the same however long the line is;
    // its positions count from the window's start.
    const qsizetype from = std::max<qsizetype>(0, column - CharacterReach);
    const qsizetype to = std::min(line.size(), column + CharacterReach + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.data() + from, to - from);
    finder.setPosition(column - from);
    const qsizetype start = finder.isAtBoundary() ? column : from + finder.toPreviousBoundary();
    finder.setPosition(column - from);
    return {start, from + finder.toNextBoundary()};
}

TLineGeometry::TLineGeometry(QStringView line, TCharAdvances& advances) : line(line), advances(&advances)
{
    kept.reserve(static_cast<size_t>(line.size() / StepColumns + 1));
    double x = 0;
    for (qsizetype column = 0; column < line.size(); ++column) {
        if (column % StepColumns == 0) {
            kept.push_back(x);
        }
        x = After(column, x);
    }
    width = x;
}

double TLineGeometry::After(qsizetype column, double x) const
{
    if (line[column] == QLatin1Char('\t')) {
        // A tab that starts on a stop goes on to the next: from 80 it reaches 160, from 79.5 it
        // reaches 80.
        return (std::floor(x / TabStopDistance) + 1) * TabStopDistance;
    }
    return x + advances->At(line, column);
}

double TLineGeometry::XOf(qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, line.size());
    if (column == line.size()) {
        return width;
    }
    // Column 2500 starts from the kept place of column 2048 and walks 452 characters.
    const auto step = static_cast<size_t>(column / StepColumns);
    double x = kept[step];
    for (qsizetype i = static_cast<qsizetype>(step) * StepColumns; i < column; ++i) {
        x = After(i, x);
    }
    return x;
}

qsizetype TLineGeometry::ColumnAt(double x) const
{
    if (line.isEmpty() || x < 0) {
        return 0;
    }
    if (x >= width) {
        return line.size();
    }
    // The first kept place is 0 and x is not negative here, so the step is never below 0.
    const auto step = std::upper_bound(kept.begin(), kept.end(), x) - kept.begin() - 1;
    qsizetype column = step * StepColumns;
    double left = kept[static_cast<size_t>(step)];
    // Characters of no width are passed over, and the walk ends inside the line because x is less
    // than the width.
    for (double right = After(column, left); right <= x; right = After(column, left)) {
        left = right;
        ++column;
    }
    return column;
}

qsizetype TLineGeometry::NearestColumn(double x) const
{
    const TCharacterSpan character = CharacterAround(line, ColumnAt(x));
    return XOf(character.To) - x < x - XOf(character.From) ? character.To : character.From;
}

} // namespace morvane
