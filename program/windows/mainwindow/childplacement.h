// Where the main window puts its MDI children: a new one a title bar lower
// and further right than the last, all of them cascaded or tiled, and the
// icons of the minimised ones. Positions are in the frame's area, its top
// left at (0, 0) unless an area's rectangle says otherwise.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiSubWindow;

namespace morvane {

// Whether a window stays in sight at cascade slot slot, which lies slot
// steps right of and below the area's top left: in a direction in which the
// window fits in the area it must end inside it there, in a direction in
// which it is larger its title bar must stay inside.
bool FitsAtSlot(int slot, QSize window, QSize area, int step);

// The cascade slot a new window takes when it wants slot wanted: that one
// where it stays in sight there, otherwise slot 0, the top left.
int CascadeSlot(int wanted, QSize window, QSize area, int step);

// Windows of the given sizes and least sizes cascaded in the given order,
// each a title bar lower and further right than the one before, so that none
// covers the caption of one before it. Each keeps its size where it ends
// inside the area and is made smaller where it would not, down to its least
// size. Where the next title bar would leave the area the cascade starts
// again at the top, an equal share of the area's width further right for
// each such run.
QList<QRect> Cascade(const QList<QSize>& sizes, const QList<QSize>& leastSizes, QSize area, int step);

// The height of a sub-window's title bar in its style, by which each window
// of a cascade lies lower than the one before.
int TitleBarHeight(const QMdiSubWindow& child);

// Tiles for windows of the given least sizes, in columns from left to right
// and in each column from top to bottom; a later column holds one window
// more where the count does not divide. One column of rows, each as wide as
// the area, where the rows are no lower than the windows can be; otherwise
// the fewest columns in which no two windows overlap. Where no number of
// columns holds them side by side, as many columns as the area's width
// holds, each window as low as it can be and the windows of a column spread
// over its height, at least captionHeight apart so that every caption shows
// (the lowest windows then reach past the area's lower edge). The windows
// are to be stacked in this order, the last on top.
QList<QRect> Tiles(const QList<QSize>& leastSizes, const QRect& area, int captionHeight);

// The places of count icons of a size in rows from the area's lower edge,
// each row left to right with as many as the area's width holds.
QList<QPoint> IconPlaces(qsizetype count, QSize icon, const QRect& area);

// The height of the rows that count icons of a size take in an area as wide
// as width.
int IconRowsHeight(qsizetype count, QSize icon, int width);

// The part of an area of size whole that the operator sees while windows lie
// at the given rectangles: a scroll bar of the frame (bars: the vertical
// one's width, the horizontal one's height) takes its room where they reach
// past the area's edge.
QSize SeenArea(QSize whole, QSize bars, const QList<QRect>& windows);

} // namespace morvane
