// Where the main window puts its MDI children: a new one where the desktop
// puts an MDI child by default, and all of them tiled one above the other.
// Positions are in the frame's area, its top left at (0, 0).
#pragma once

#include <QList>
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

// The height of a sub-window's title bar in its style, by which each new
// window lies lower than the last.
int TitleBarHeight(const QMdiSubWindow& child);

// One row per window, top to bottom, each as wide as the area and an equal
// share of its height; the last row also takes what the division leaves. A
// window that cannot be that low keeps its least height and moves up as far
// as it must to end inside the area.
QList<QRect> HorizontalTiles(const QList<int>& leastHeights, const QRect& area);

} // namespace morvane
