/*
 * Works out the places of MDI children and of their minimised icons by whole-number arithmetic on
 * sizes and rectangles, keeping no state between calls. A cascade turns a window's index into a
 * run and a slot within it. Tiling settles the number of columns first, then cuts the width into
 * columns and each column's height into rows with one and the same span routine. The test that
 * picks the columns divides as that routine does, so a layout that passes it is cut without
 * overlap.
 */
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
    // With room 600 and step 25, a window 400 long may start at 200 but not at 225; one 700 long
    // may start as far as 575, where one step of it still shows.
    return offset + (length <= room ? length : step) <= room;
}

struct TSpan {
    int Start;
    int Length;
};

// count spans along a line, each at least least long: equal shares where
// these are long enough, the last taking what the division leaves; otherwise
// each least long, their starts spread evenly so that the last ends with the
// line, but at least minStep apart.
QList<TSpan> Spans(int count, int least, int start, int length, int minStep)
{
    QList<TSpan> spans;
    // Needs count of at least 1. A length of 100 in 3 gives 33, 33 and 34.
    const int share = length / count;
    if (share >= least) {
        for (int i = 0; i < count; ++i) {
            spans.append({start + i * share, i == count - 1 ? length - i * share : share});
        }
        return spans;
    }
    // Three spans at least 50 long on a line of 100 start at 0, 25 and 50, the last ending at 100.
    // A single span has no gaps to divide by, and a least longer than the line leaves minStep
    // alone.
    const int step = count > 1 ? std::max(std::max(length - least, 0) / (count - 1), minStep) : 0;
    for (int i = 0; i < count; ++i) {
        spans.append({start + i * step, least});
    }
    return spans;
}

struct TColumn {
    int Count;
    int LeastHeight;
};

// The windows of each of columns columns, the later columns one more where
// the count does not divide.
QList<TColumn> Columns(const QList<QSize>& leastSizes, int columns)
{
    const auto count = static_cast<int>(leastSizes.size());
    QList<TColumn> result;
    int first = 0;
    for (int c = 0; c < columns; ++c) {
        // Eight windows in three columns are held as 2, 3 and 3. With columns no greater than the
        // count no column is empty, which SideBySide relies on when it divides by Count.
        const int held = count / columns + (c >= columns - count % columns ? 1 : 0);
        int leastHeight = 0;
        for (int i = first; i < first + held; ++i) {
            leastHeight = std::max(leastHeight, leastSizes[i].height());
        }
        result.append({held, leastHeight});
        first += held;
    }
    return result;
}

int LeastWidth(const QList<QSize>& leastSizes)
{
    int width = 0;
    for (const QSize& size : leastSizes) {
        width = std::max(width, size.width());
    }
    return width;
}

bool SideBySide(const QList<QSize>& leastSizes, const QRect& area, int columns)
{
    const QList<TColumn> all = Columns(leastSizes, columns);
    return area.width() / columns >= LeastWidth(leastSizes) &&
           std::all_of(all.begin(), all.end(),
                       [&](const TColumn& c) { return area.height() / c.Count >= c.LeastHeight; });
}

// The fewest columns that hold the windows side by side; otherwise as many
// as the area's width holds.
int TileColumns(const QList<QSize>& leastSizes, const QRect& area)
{
    const auto count = static_cast<int>(leastSizes.size());
    for (int columns = 1; columns <= count; ++columns) {
        if (SideBySide(leastSizes, area, columns)) {
            return columns;
        }
    }
    // The clamp needs a count of at least 1, which Tiles ensures by returning early for no
    // windows. The inner max keeps a least width of 0 from being a divisor.
    return std::clamp(area.width() / std::max(LeastWidth(leastSizes), 1), 1, count);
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
    // Slot 0 is taken without a test, so a window too large for the area still gets a place.
    return FitsAtSlot(wanted, window, area, step) ? wanted : 0;
}

QList<QRect> Cascade(const QList<QSize>& sizes, const QList<QSize>& leastSizes, QSize area, int step)
{
    QList<QRect> places;
    const auto count = static_cast<int>(sizes.size());
    // An area of 800 by 600 with step 25 holds 24 slots in a run; 30 windows then make 2 runs, and
    // the second starts at x = 400.
    const int perRun = std::max(std::min(area.width(), area.height()) / std::max(step, 1), 1);
    const int runs = (count + perRun - 1) / perRun;
    for (int i = 0; i < count; ++i) {
        const int slot = i % perRun;
        const QPoint place(i / perRun * area.width() / runs + slot * step, slot * step);
        const QSize room(area.width() - place.x(), area.height() - place.y());
        // The least size is applied last and so wins over the room: a window that cannot shrink
        // enough reaches past the area's edge.
        places.append(QRect(place, sizes[i].boundedTo(room).expandedTo(leastSizes[i])));
    }
    return places;
}

int TitleBarHeight(const QMdiSubWindow& child)
{
    QStyleOptionTitleBar option;
    option.initFrom(&child);
    return child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &child);
}

QList<QRect> Tiles(const QList<QSize>& leastSizes, const QRect& area, int captionHeight)
{
    QList<QRect> tiles;
    if (leastSizes.isEmpty()) {
        return tiles;
    }
    const int columns = TileColumns(leastSizes, area);
    // Several columns always get equal shares here, since TileColumns picks no more than the width
    // holds. Only a single column can be wider than the area, and it then starts at the left edge.
    const QList<TSpan> across = Spans(columns, LeastWidth(leastSizes), area.left(), area.width(), 0);
    const QList<TColumn> all = Columns(leastSizes, columns);
    for (int c = 0; c < columns; ++c) {
        for (const TSpan& down : Spans(all[c].Count, all[c].LeastHeight, area.top(), area.height(), captionHeight)) {
            tiles.append(QRect(across[c].Start, down.Start, across[c].Length, down.Length));
        }
    }
    return tiles;
}

QList<QPoint> IconPlaces(qsizetype count, QSize icon, const QRect& area)
{
    const int perRow = std::max(area.width() / std::max(icon.width(), 1), 1);
    QList<QPoint> places;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // QRect's bottom() is the last row inside, hence the 1: in an area 600 high from 0, icons
        // 30 high lie at 570, then at 540.
        places.append(QPoint(area.left() + column * icon.width(), area.bottom() + 1 - (row + 1) * icon.height()));
    }
    return places;
}

int IconRowsHeight(qsizetype count, QSize icon, int width)
{
    // Has to match the count per row in IconPlaces, or the height would not fit the rows laid out
    // there. No icons give no rows.
    const int perRow = std::max(width / std::max(icon.width(), 1), 1);
    const auto rows = static_cast<int>((count + perRow - 1) / perRow);
    return rows * icon.height();
}

QSize SeenArea(QSize whole, QSize bars, const QList<QRect>& windows)
{
    QRect reach;
    for (const QRect& window : windows) {
        reach |= window;
    }
    bool across = reach.left() < 0 || reach.right() >= whole.width();
    bool down = reach.top() < 0 || reach.bottom() >= whole.height();
    // One bar's room can make the other necessary. In 800 by 600 with bars of 16, a window 790 by
    // 650 at the top left needs the vertical bar, which leaves 784 across, so the horizontal one
    // comes too and 784 by 584 is seen.
    across = across || (down && reach.right() >= whole.width() - bars.width());
    down = down || (across && reach.bottom() >= whole.height() - bars.height());
    return whole - QSize(down ? bars.width() : 0, across ? bars.height() : 0);
}

} // namespace morvane
