#include "mainwindow/childplacement.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace morvane {

namespace {

// In one direction: a window as long as length, offset from the start of an
// area as long as room, stays in sight.
bool FitsAlong(int offset, int length, int room, int step)
{
    return offset + (length <= room ? length : step) <= room;
}

} // namespace

bool FitsAtSlot(int slot, QSize window, QSize area, int step)
{
    const int offset = slot * step;
    return FitsAlong(offset, window.width(), area.width(), step) &&
           FitsAlong(offset, window.height(), area.height(), step);
}

int CascadeSlot(int wanted, QSize window, QSize area, int step)
{
    return FitsAtSlot(wanted, window, area, step) ? wanted : 0;
}

int TitleBarHeight(const QMdiSubWindow& child)
{
    QStyleOptionTitleBar option;
    option.initFrom(&child);
    return child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &child);
}

QList<QRect> HorizontalTiles(const QList<int>& leastHeights, const QRect& area)
{
    QList<QRect> tiles;
    const auto count = static_cast<int>(leastHeights.size());
    if (count == 0) {
        return tiles;
    }
    const int share = area.height() / count;
    for (int row = 0; row < count; ++row) {
        const int top = area.top() + row * share;
        const int height = row == count - 1 ? area.bottom() + 1 - top : share;
        QRect tile(area.left(), top, area.width(), std::max(height, leastHeights[row]));
        if (tile.bottom() > area.bottom()) {
            tile.moveBottom(area.bottom());
            tile.moveTop(std::max(tile.top(), area.top()));
        }
        tiles.append(tile);
    }
    return tiles;
}

} // namespace morvane
