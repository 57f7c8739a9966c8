#include "mainwindow/childplacement.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace morvane {

int CascadeSlot(int wanted, QSize window, QSize area, int step)
{
    const int offset = wanted * step;
    const bool fits = offset + window.width() <= area.width() && offset + window.height() <= area.height();
    return fits ? wanted : 0;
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
