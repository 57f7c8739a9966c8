// A line of the text window while it is in sight, laid out for painting and
// for finding the column under the mouse. A short line is laid out whole. A
// long one is laid out only in a piece around the part in sight, placed by
// the line's geometry: laying out millions of characters takes seconds, and
// a layout's places overflow past about 33 million pixels.
#pragma once

#include "textwindow/linegeometry.h"

#include <QFont>
#include <QPainter>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace morvane {

class TShownLine {
public:
    // The line and the advances must outlive the shown line.
    TShownLine(QStringView line, const QFont& font, TCharAdvances& advances);

    double Width() const;
    // Lays out the piece again unless it covers the places [from, to).
    void Cover(double from, double to);
    // Draws the piece with the line's start at origin, the columns
    // [selectedFrom, selectedTo) in the selected format.
    void Draw(QPainter& painter, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
              const QTextCharFormat& selected) const;
    // The edge nearest to x of the character x falls in.
    qsizetype ColumnAt(double x) const;
    // The place of the column's left edge, from the line's start.
    double XOf(qsizetype column) const;

private:
    bool Covers(double from, double to) const;
    // A piece starts and ends with whole characters: the second half of a
    // surrogate pair or a combining mark alone would be drawn as a character
    // of its own.
    void LayOut(qsizetype from, qsizetype to);
    // ColumnAt within the piece laid out, x from the piece's start.
    int EdgeInPiece(double x) const;

    QStringView line;
    QFont font;
    std::optional<TLineGeometry> geometry; // for a long line only
    std::unique_ptr<QTextLayout> layout;
    qsizetype start = 0; // the piece laid out: its columns [start, end)
    qsizetype end = 0;
    double left = 0; // the place of its start
    double right = 0;
};

} // namespace morvane
