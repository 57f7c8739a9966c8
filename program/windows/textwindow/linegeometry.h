// Where the columns of a long line lie, in pixels from the line's start,
// found from the advances of its characters, each tab reaching the next tab
// stop, without laying the line out. The place of every StepColumns-th
// column is kept, so that the place of a column, or the column at a place,
// is found by walking at most that many characters.
#pragma once

#include "textwindow/charadvances.h"

#include <QStringView>

#include <vector>

namespace morvane {

// As a plain text editor shows text: a tab stop every 80 pixels.
constexpr qreal TabStopDistance = 80;

// The columns [From, To) of a character as the operator sees it: a letter
// with the marks set on it, both halves of a surrogate pair, an emoji with
// its modifier. No column inside one is a place to point at or to start a
// piece of the line from.
struct TCharacterSpan {
    qsizetype From = 0;
    qsizetype To = 0;
};

// The character that column lies in; at the line's end, the empty span
// there. Looked for no further than a few dozen columns either way: a
// character with more marks than that is taken in parts.
TCharacterSpan CharacterAround(QStringView line, qsizetype column);

class TLineGeometry {
public:
    // The line and the advances must outlive the geometry.
    TLineGeometry(QStringView line, TCharAdvances& advances);

    double Width() const { return width; }
    // The place of the column's left edge; the line's length gives its width.
    double XOf(qsizetype column) const;
    // The last column that starts at or before x: 0 before the line, its
    // length past its end.
    qsizetype ColumnAt(double x) const;
    // The edge nearest to x of the character x falls in.
    qsizetype NearestColumn(double x) const;

private:
    static constexpr qsizetype StepColumns = 1024;

    // The place after the character at column, which starts at x.
    double After(qsizetype column, double x) const;

    QStringView line;
    TCharAdvances* advances;
    std::vector<double> kept; // the places of columns 0, StepColumns, 2 StepColumns, ...
    double width = 0;
};

} // namespace morvane
