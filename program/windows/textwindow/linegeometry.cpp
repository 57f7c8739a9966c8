#include "textwindow/linegeometry.h"

#include <algorithm>
#include <cmath>

namespace morvane {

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
    const auto step = std::upper_bound(kept.begin(), kept.end(), x) - kept.begin() - 1;
    qsizetype column = step * StepColumns;
    double left = kept[static_cast<size_t>(step)];
    for (double right = After(column, left); right <= x; right = After(column, left)) {
        left = right;
        ++column;
    }
    return column;
}

qsizetype TLineGeometry::NearestColumn(double x) const
{
    const qsizetype column = ColumnAt(x);
    if (column == line.size()) {
        return column;
    }
    qsizetype next = column + 1;
    if (next < line.size() && line[next].isLowSurrogate()) {
        ++next; // not between the halves of a pair
    }
    return XOf(next) - x < x - XOf(column) ? next : column;
}

} // namespace morvane
