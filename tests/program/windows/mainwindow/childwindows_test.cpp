// Where the main window puts its windows: each new one a title bar lower and
// further right than the last, back at the top left when it would leave the
// frame; the scroll bars of the frame; and the Window menu's commands:
// Cascade, Tile in rows or columns, Symbols, All minimize and the list of
// windows.
#include "mainwindow/childplacement.h"
#include "program/windows/filefixture.h"
#include "program/windows/typing.h"

#include <QApplication>
#include <QScrollBar>

#include <vector>

namespace morvane {
namespace {

using test::FileFixture;

constexpr QSize Window(635, 585);

constexpr QSize Least(629, 302); // a device window's least size
constexpr QSize TextLeast(156, 129);
constexpr int Caption = 24;

// Each window's caption (the left end of its title bar) lies inside the area
// and under no window stacked above it; windows is in stacking order, the
// last on top.
bool CaptionsInSight(const QList<QRect>& windows, const QRect& area)
{
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QRect caption(windows[i].topLeft(), QSize(std::min(windows[i].width(), 2 * Caption), Caption));
        if (!area.contains(caption)) {
            return false;
        }
        for (qsizetype above = i + 1; above < windows.size(); ++above) {
            if (windows[above].intersects(caption)) {
                return false;
            }
        }
    }
    return true;
}

bool AnyOverlap(const QList<QRect>& windows)
{
    for (qsizetype i = 0; i < windows.size(); ++i) {
        for (qsizetype j = i + 1; j < windows.size(); ++j) {
            if (windows[i].intersects(windows[j])) {
                return true;
            }
        }
    }
    return false;
}

TEST(CascadeSlot, TheNextSlotOrTheTopLeftWhereTheWindowStaysInSight)
{
    const struct {
        QSize Area;
        int Wanted;
        int Slot;
    } cases[] = {
        {{1240, 870}, 0, 0},
        {{1240, 870}, 1, 1},
        {{1240, 870}, 11, 11}, // 264 + 585 = 849 high
        {{1240, 870}, 12, 0},  // 288 + 585 = 873 would reach past the lower edge
        {{1240, 873}, 12, 12}, // ending on the edge is inside
        {{700, 2000}, 2, 2},   // 48 + 635 = 683 wide
        {{700, 2000}, 3, 0},   // 707 would reach past the right edge
        {{635, 585}, 0, 0},
        {{635, 585}, 1, 0},
        // Lower than the window: its title bar has to stay inside.
        {{700, 415}, 2, 2},    // as wide as it fits
        {{700, 415}, 3, 0},    // 707 would reach past the right edge
        {{1240, 415}, 16, 16}, // the title bar from 384 to 408
        {{1240, 415}, 17, 0},  // 408 to 432 would leave the area
        {{600, 400}, 0, 0},    // larger both ways
        {{600, 400}, 15, 15},  // 360 + 24 = 384
        {{600, 400}, 16, 0},   // 408
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CascadeSlot(c.Wanted, Window, c.Area, Caption), c.Slot)
            << c.Area.width() << "x" << c.Area.height() << " slot " << c.Wanted;
    }
}

TEST(Cascade, EachATitleBarFurtherEndingInsideWhereItCan)
{
    const QSize text(435, 300);
    const QSize tiled(700, 302);
    const struct {
        const char* Label;
        QList<QSize> Sizes;
        QList<QSize> LeastSizes;
        QSize Area;
        QList<QRect> Places;
    } cases[] = {
        {"none", {}, {}, {1000, 900}, {}},
        {"room for all at their sizes",
         {Window, Window, text},
         {Least, Least, TextLeast},
         {1260, 905},
         {{0, 0, 635, 585}, {24, 24, 635, 585}, {48, 48, 435, 300}}},
        {"lower where they would reach past the lower edge",
         {Window, Window, Window},
         {Least, Least, Least},
         {700, 415},
         {{0, 0, 635, 415}, {24, 24, 635, 391}, {48, 48, 635, 367}}},
        {"narrower where they would reach past the right edge",
         {tiled, tiled, tiled},
         {Least, Least, Least},
         {700, 415},
         {{0, 0, 700, 302}, {24, 24, 676, 302}, {48, 48, 652, 302}}},
        {"not below the least size",
         {Window, Window, Window, Window, Window, Window},
         {Least, Least, Least, Least, Least, Least},
         {700, 415},
         {{0, 0, 635, 415},
          {24, 24, 635, 391},
          {48, 48, 635, 367},
          {72, 72, 629, 343},
          {96, 96, 629, 319},
          {120, 120, 629, 302}}},
        {"a second run where a title bar would leave the area",
         {{40, 40}, {40, 40}, {40, 40}, {40, 40}, {40, 40}},
         {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}},
         {100, 100},
         {{0, 0, 40, 40}, {24, 24, 40, 40}, {48, 48, 40, 40}, {72, 72, 28, 28}, {50, 0, 40, 40}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cascade(c.Sizes, c.LeastSizes, c.Area, Caption), c.Places) << c.Label;
    }
}

TEST(Tiles, RowsWhereTheWindowsCanBeThatLowElseColumns)
{
    const struct {
        const char* Label;
        QList<QSize> LeastSizes;
        QRect Area;
        QList<QRect> Tiles;
    } cases[] = {
        {"none", {}, {0, 0, 1000, 900}, {}},
        {"one fills the area", {Least}, {0, 0, 1000, 900}, {{0, 0, 1000, 900}}},
        {"three equal rows",
         {Least, Least, Least},
         {0, 0, 1000, 906},
         {{0, 0, 1000, 302}, {0, 302, 1000, 302}, {0, 604, 1000, 302}}},
        {"the last row takes the rest",
         {TextLeast, TextLeast},
         {0, 0, 800, 601},
         {{0, 0, 800, 300}, {0, 300, 800, 301}}},
        {"two columns, the later one holding more",
         {Least, Least, Least},
         {0, 0, 1260, 905},
         {{0, 0, 630, 905}, {630, 0, 630, 452}, {630, 452, 630, 453}}},
        {"four in two columns",
         {Least, Least, Least, Least},
         {0, 0, 1260, 905},
         {{0, 0, 630, 452}, {0, 452, 630, 453}, {630, 0, 630, 452}, {630, 452, 630, 453}}},
        {"rows spread over the column where they cannot be that low",
         {Least, Least, Least},
         {0, 0, 700, 415},
         {{0, 0, 700, 302}, {0, 56, 700, 302}, {0, 112, 700, 302}}},
        {"a caption apart where spreading leaves less",
         {Least, Least, Least, Least, Least, Least},
         {0, 0, 700, 415},
         {{0, 0, 700, 302},
          {0, 24, 700, 302},
          {0, 48, 700, 302},
          {0, 72, 700, 302},
          {0, 96, 700, 302},
          {0, 120, 700, 302}}},
        {"as many columns as the width holds",
         {Least, Least, Least, Least, Least, Least, Least, Least},
         {0, 0, 1260, 905},
         {{0, 0, 630, 302},
          {0, 201, 630, 302},
          {0, 402, 630, 302},
          {0, 603, 630, 302},
          {630, 0, 630, 302},
          {630, 201, 630, 302},
          {630, 402, 630, 302},
          {630, 603, 630, 302}}},
        {"a window higher than the area starts at its top", {Least}, {0, 0, 700, 200}, {{0, 0, 700, 302}}},
        {"inside an area that does not start at the corner", {TextLeast}, {10, 20, 300, 200}, {{10, 20, 300, 200}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tiles(c.LeastSizes, c.Area, Caption), c.Tiles) << c.Label;
    }
}

// For every count of device windows: side by side where the area holds
// them so, every caption in sight where it does not, and inside the area
// where the spread leaves each caption its room in it.
TEST(Tiles, NoOverlapWhereTheAreaHoldsThemAndEveryCaptionInSightWhereNot)
{
    const struct {
        QRect Area;
        int SideBySideUpTo;
        int InsideUpTo;
    } cases[] = {
        {{0, 0, 1260, 905}, 4, 15},
        {{0, 0, 1920, 1000}, 9, 15},
        {{0, 0, 700, 415}, 1, 5},
    };
    for (const auto& c : cases) {
        for (int count = 1; count <= 15; ++count) {
            const QList<QRect> tiles = Tiles(QList<QSize>(count, Least), c.Area, Caption);
            ASSERT_EQ(tiles.size(), count);
            EXPECT_EQ(AnyOverlap(tiles), count > c.SideBySideUpTo) << c.Area.width() << " " << count;
            EXPECT_TRUE(CaptionsInSight(tiles, c.Area)) << c.Area.width() << " " << count;
            const bool inside =
                std::all_of(tiles.begin(), tiles.end(), [&](const QRect& t) { return c.Area.contains(t); });
            EXPECT_EQ(inside, count <= c.InsideUpTo) << c.Area.width() << " " << count;
            for (const QRect& tile : tiles) {
                EXPECT_GE(tile.width(), Least.width());
                EXPECT_GE(tile.height(), Least.height());
            }
        }
    }
}

TEST(IconPlaces, RowsFromTheLowerEdgeEachWithinTheWidth)
{
    const QSize icon(196, 24);
    const struct {
        const char* Label;
        int Count;
        QRect Area;
        QList<QPoint> Places;
        int RowsHeight;
    } cases[] = {
        {"none", 0, {0, 0, 700, 415}, {}, 0},
        {"one row", 3, {0, 0, 700, 415}, {{0, 391}, {196, 391}, {392, 391}}, 24},
        {"two rows", 6, {0, 0, 700, 415}, {{0, 391}, {196, 391}, {392, 391}, {0, 367}, {196, 367}, {392, 367}}, 48},
        {"narrower than an icon", 2, {0, 0, 150, 100}, {{0, 76}, {0, 52}}, 48},
        {"an area that does not start at the corner", 1, {5, 10, 300, 100}, {{5, 86}}, 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconPlaces(c.Count, icon, c.Area), c.Places) << c.Label;
        EXPECT_EQ(IconRowsHeight(c.Count, icon, c.Area.width()), c.RowsHeight) << c.Label;
    }
}

TEST(SeenArea, AScrollBarTakesItsRoomWhereTheWindowsReachPastTheEdge)
{
    const QSize whole(700, 415);
    const QSize bars(16, 16);
    const struct {
        const char* Label;
        QList<QRect> Windows;
        QSize Seen;
    } cases[] = {
        {"none", {}, whole},
        {"inside", {{0, 0, 700, 415}}, whole},
        {"lower", {{0, 0, 635, 585}}, {684, 415}},
        {"lower and then too wide for the rest", {{0, 0, 690, 585}}, {684, 399}},
        {"wider", {{0, 0, 800, 300}}, {700, 399}},
        {"wider and then too low for the rest", {{0, 0, 800, 405}}, {684, 399}},
        {"above the top", {{0, -10, 200, 100}}, {684, 415}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeenArea(whole, bars, c.Windows), c.Seen) << c.Label;
    }
}

class ChildWindows : public FileFixture {
protected:
    // The main window sized so that its frame's area is width by height.
    void SizeArea(int width, int height)
    {
        const QSize area = Frame()->maximumViewportSize();
        mainWindow->resize(mainWindow->size() + QSize(width, height) - area);
        QApplication::processEvents();
    }

    void SizeLeast()
    {
        mainWindow->resize(mainWindow->minimumSize());
        QApplication::processEvents();
    }

    int Step() const { return TitleBarHeight(*Frame()->subWindowList().first()); }

    QList<QPoint> Positions() const
    {
        QList<QPoint> positions;
        for (const QMdiSubWindow* child : Frame()->subWindowList()) {
            if (!child->isHidden()) {
                positions << child->pos();
            }
        }
        return positions;
    }

    QMdiSubWindow* SubWindowOf(int32_t node) const
    {
        return qobject_cast<QMdiSubWindow*>(WindowOf(node)->parentWidget());
    }

    void OpenAllInstruments()
    {
        mainWindow->ScanNet();
        OpenWindow(1, test::WideNode);
        OpenWindow(2, test::NarrowNode);
        OpenWindow(3, test::SmallWideNode);
    }

    // The three instruments' windows, then spectrum-file windows of their
    // size up to count.
    void OpenSpectrumWindows(int count)
    {
        OpenAllInstruments();
        for (int i = 3; i < count; ++i) {
            OpenFile(Write(QStringLiteral("run%1.MVB").arg(i), BinaryFile(256)), 1);
        }
    }

    void OpenTextWindow(const QString& name) { OpenFile(Write(name, "ADR\t1\r\n"), 2); }

    // The windows that are neither hidden nor minimised, the one on top last.
    QList<QMdiSubWindow*> Stacked() const
    {
        QList<QMdiSubWindow*> stacked;
        for (QMdiSubWindow* child : Frame()->subWindowList(QMdiArea::StackingOrder)) {
            if (!child->isHidden() && !child->isMinimized()) {
                stacked << child;
            }
        }
        return stacked;
    }

    static QList<QRect> Geometries(const QList<QMdiSubWindow*>& windows)
    {
        QList<QRect> geometries;
        for (const QMdiSubWindow* child : windows) {
            geometries << child->geometry();
        }
        return geometries;
    }

    // An item of the list of windows in the Window menu, by its number.
    QAction* WindowListItem(int number) const
    {
        auto* menu = Find<QMenu>("MenuWindow");
        emit menu->aboutToShow();
        for (QAction* item : menu->actions()) {
            if (item->text().startsWith(QStringLiteral("&%1 ").arg(number))) {
                return item;
            }
        }
        return nullptr;
    }

    void Trigger(const char* item)
    {
        Item(item)->trigger();
        QApplication::processEvents();
    }
};

TEST_F(ChildWindows, NewDeviceWindowsCascadeInsideTheArea)
{
    const struct {
        const char* Label;
        QSize Area; // 0 for the main window at its least size
        QList<int> Slots;
    } cases[] = {
        {"room for all", {1250, 880}, {0, 1, 2}},
        {"room for two slots", {1250, 585 + 24 + 12}, {0, 1, 0}},
        {"lower than a window: a title bar apart all the same", {0, 0}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        StartIn();
        if (c.Area.isEmpty()) {
            SizeLeast();
        } else {
            SizeArea(c.Area.width(), c.Area.height());
        }
        OpenAllInstruments();
        const int step = Step();
        ASSERT_GT(step, 10) << c.Label;
        QList<QPoint> expected;
        for (int slot : c.Slots) {
            expected << QPoint(slot, slot) * step;
        }
        EXPECT_EQ(Positions(), expected) << c.Label;
        const QSize area = Frame()->viewport()->size();
        for (const QMdiSubWindow* child : Frame()->subWindowList()) {
            EXPECT_EQ(child->size(), Window) << c.Label;
            if (area.height() >= Window.height()) {
                EXPECT_LE(child->geometry().bottom(), area.height() - 1) << c.Label;
            }
        }
        mainWindow.reset();
    }
}

// File and text windows join the cascade of the device windows; a frame
// that has become empty starts again at the top left.
TEST_F(ChildWindows, FileAndTextWindowsFollowTheLastWindowAndAnEmptyFrameStartsAgain)
{
    StartIn();
    SizeArea(1250, 880);
    mainWindow->ScanNet();
    OpenWindow(1, test::WideNode);
    OpenFile(Write(QStringLiteral("run1.MVB"), BinaryFile(256)), 1);
    OpenFile(Write(QStringLiteral("run1.MVA"), "ADR\t1\r\n"), 2);
    const int step = Step();
    EXPECT_EQ(Positions(), (QList<QPoint>{{0, 0}, {step, step}, {2 * step, 2 * step}}));
    EXPECT_EQ(Frame()->subWindowList().last()->size(), QSize(435, 300));
    Item("WindowCloseAllItem")->trigger();
    QApplication::processEvents();
    OpenWindow(1, test::WideNode);
    EXPECT_EQ(Positions(), (QList<QPoint>{{0, 0}}));
}

// The active window at the top, then the others from the last active on;
// a maximised window comes back to normal, a minimised one keeps its row.
TEST_F(ChildWindows, TileStacksTheWindowsOneAboveTheOtherEachAsWideAsTheArea)
{
    StartIn();
    SizeArea(1250, 1200);
    OpenAllInstruments();
    QMdiSubWindow* wide = SubWindowOf(test::WideNode);
    QMdiSubWindow* narrow = SubWindowOf(test::NarrowNode);
    QMdiSubWindow* small = SubWindowOf(test::SmallWideNode);
    Frame()->setActiveSubWindow(narrow);
    small->showMaximized();
    Frame()->setActiveSubWindow(wide);
    Item("WindowTileItem")->trigger();
    QApplication::processEvents();
    const QSize area = Frame()->viewport()->size();
    const int row = area.height() / 3;
    EXPECT_FALSE(small->isMaximized());
    EXPECT_EQ(wide->geometry(), QRect(0, 0, area.width(), row));
    EXPECT_EQ(small->geometry(), QRect(0, row, area.width(), row));
    EXPECT_EQ(narrow->geometry(), QRect(0, 2 * row, area.width(), area.height() - 2 * row));

    narrow->showMinimized();
    QApplication::processEvents();
    Item("WindowTileItem")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(narrow->isMinimized());
    const int tiled = area.height() - narrow->height();
    EXPECT_EQ(wide->geometry(), QRect(0, 0, area.width(), tiled / 2));
    EXPECT_EQ(small->geometry(), QRect(0, tiled / 2, area.width(), tiled - tiled / 2));
    EXPECT_LE(small->geometry().bottom(), narrow->geometry().top() - 1);
}

} // namespace
} // namespace morvane

namespace morvane {
namespace {

// Four windows side by side in two columns; eight, which the area cannot
// hold so, with every caption in sight and none on top of another.
TEST_F(ChildWindows, TileGoesToColumnsWhereRowsWouldBeLowerThanTheWindowsCanBe)
{
    const struct {
        int Count;
        bool SideBySide;
    } cases[] = {{4, true}, {8, false}};
    for (const auto& c : cases) {
        StartIn();
        SizeArea(1260, 905);
        OpenSpectrumWindows(c.Count);
        QMdiSubWindow* active = Frame()->activeSubWindow();
        Trigger("WindowTileItem");
        const QRect area = Frame()->viewport()->rect();
        EXPECT_EQ(area.size(), QSize(1260, 905)) << c.Count;
        const QList<QRect> tiles = Geometries(Stacked());
        ASSERT_EQ(tiles.size(), c.Count);
        for (const QRect& tile : tiles) {
            EXPECT_TRUE(area.contains(tile)) << c.Count;
            EXPECT_EQ(tiles.count(tile), 1) << c.Count;
        }
        EXPECT_EQ(AnyOverlap(tiles), !c.SideBySide) << c.Count;
        EXPECT_TRUE(CaptionsInSight(tiles, area)) << c.Count;
        EXPECT_EQ(active->pos(), QPoint(0, 0)) << c.Count;
        mainWindow.reset();
    }
}

// Minimising passes through the windows from the last one; the maximised
// window does not hand its state on to the next, wherever it stands.
TEST_F(ChildWindows, AllMinimizeMinimisesEveryWindowAlsoWithOneMaximised)
{
    for (int maximised = 0; maximised < 3; ++maximised) {
        StartIn();
        OpenAllInstruments();
        QMdiSubWindow* child = Frame()->subWindowList()[maximised];
        Frame()->setActiveSubWindow(child);
        child->showMaximized();
        Trigger("WindowMinimizeItem");
        for (const QMdiSubWindow* window : Frame()->subWindowList()) {
            EXPECT_TRUE(window->isMinimized()) << maximised << " " << window->windowTitle().toStdString();
            EXPECT_FALSE(window->isMaximized()) << maximised;
        }
        mainWindow.reset();
    }
}

TEST_F(ChildWindows, AMinimisedWindowChosenInTheWindowListComesBack)
{
    StartIn();
    SizeArea(1260, 905);
    OpenAllInstruments();
    QMdiSubWindow* wide = SubWindowOf(test::WideNode);
    const QRect normal = wide->geometry();
    wide->showMinimized();
    QApplication::processEvents();
    QAction* item = WindowListItem(1);
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(wide->isMinimized());
    EXPECT_EQ(wide->geometry(), normal);
    EXPECT_EQ(Frame()->activeSubWindow(), wide);
}

// At the least size a device window is higher than the frame: its lower
// part is reached by scrolling. Tile brings every window back inside, and
// the scroll bars go.
TEST_F(ChildWindows, TheFrameScrollsToWhatLiesPastItsEdge)
{
    StartIn();
    SizeLeast();
    mainWindow->ScanNet();
    OpenWindow(1, test::WideNode);
    QApplication::processEvents();
    QScrollBar* bar = Frame()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QRect window = SubWindowOf(test::WideNode)->geometry();
    EXPECT_LT(window.top(), 0);
    EXPECT_LE(window.bottom(), Frame()->viewport()->height() - 1);
    EXPECT_GE(window.bottom(), Frame()->viewport()->height() - 2);

    OpenWindow(2, test::NarrowNode);
    OpenWindow(3, test::SmallWideNode);
    Trigger("WindowTileItem");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(Frame()->horizontalScrollBar()->isVisible());
    const QRect area = Frame()->viewport()->rect();
    EXPECT_EQ(area.size(), Frame()->maximumViewportSize());
    const QList<QRect> tiles = Geometries(Stacked());
    for (const QRect& tile : tiles) {
        EXPECT_TRUE(area.contains(tile));
    }
    EXPECT_TRUE(CaptionsInSight(tiles, area));
}

// Six icons in the least frame: in rows from its lower edge, each inside it.
TEST_F(ChildWindows, SymbolsPutsTheIconsInRowsWithinTheFrame)
{
    StartIn();
    SizeLeast();
    OpenAllInstruments();
    for (const QString& name : {QStringLiteral("a.MVA"), QStringLiteral("b.MVA"), QStringLiteral("c.MVA")}) {
        OpenTextWindow(name);
    }
    Trigger("WindowMinimizeItem");
    Trigger("WindowArrangeItem");
    const QRect area = Frame()->viewport()->rect();
    QList<QRect> icons;
    for (const QMdiSubWindow* child : Frame()->subWindowList()) {
        ASSERT_TRUE(child->isMinimized());
        icons << child->geometry();
        EXPECT_TRUE(area.contains(child->geometry())) << child->geometry().x() << "," << child->geometry().y();
    }
    EXPECT_FALSE(AnyOverlap(icons));
    EXPECT_EQ(icons.first().bottom(), area.bottom());
    EXPECT_EQ(icons.last().bottom(), area.bottom() - icons.first().height());
}

// The active window comes last, on top; the others from the one active
// longest ago, each a title bar further, none covering a caption. Where
// there is room the windows keep their sizes; in the least frame they end
// inside it as far as their least sizes allow.
TEST_F(ChildWindows, CascadeEndsWithTheActiveWindowOnTop)
{
    for (bool least : {false, true}) {
        StartIn();
        if (least) {
            SizeLeast();
        } else {
            SizeArea(1260, 905);
        }
        OpenAllInstruments();
        OpenTextWindow(QStringLiteral("run1.MVA"));
        QMdiSubWindow* wide = SubWindowOf(test::WideNode);
        Frame()->setActiveSubWindow(wide);
        Trigger("WindowCascadeItem");
        const QList<QMdiSubWindow*> stacked = Stacked();
        ASSERT_EQ(stacked.size(), 4);
        EXPECT_EQ(stacked.last(), wide) << least;
        EXPECT_EQ(Frame()->activeSubWindow(), wide) << least;
        EXPECT_TRUE(CaptionsInSight(Geometries(stacked), Frame()->viewport()->rect())) << least;
        const int step = Step();
        EXPECT_EQ(Positions(), (QList<QPoint>{{3 * step, 3 * step}, {0, 0}, {step, step}, {2 * step, 2 * step}}))
            << least;
        const QRect area = Frame()->viewport()->rect();
        for (QMdiSubWindow* child : stacked) {
            const QSize least = child->minimumSizeHint();
            const bool fits =
                child->x() + least.width() <= area.width() && child->y() + least.height() <= area.height();
            EXPECT_EQ(area.contains(child->geometry()), fits) << child->windowTitle().toStdString();
        }
        if (!least) {
            EXPECT_EQ(wide->size(), Window);
        }
        mainWindow.reset();
    }
}

// Eight instruments on nodes 3 to 10, each in its window.
class EightDeviceWindows : public ChildWindows {
protected:
    static constexpr int32_t FirstNode = 3;
    static constexpr int32_t LastNode = 10;

    void OpenEveryNode()
    {
        ASSERT_TRUE(test::ShowActive(*mainWindow));
        mainWindow->ScanNet();
        for (int32_t node = FirstNode; node <= LastNode; ++node) {
            OpenWindow(node - FirstNode + 1, node);
        }
        QApplication::processEvents();
    }

    // The place a click on a window's caption would hit, in the frame's area.
    static QPoint CaptionPoint(const QMdiSubWindow& child)
    {
        return child.geometry().topLeft() + QPoint(Caption * 3, Caption / 2);
    }

    // The nodes of device windows, in the order given.
    static std::vector<int32_t> Nodes(const QList<QMdiSubWindow*>& windows)
    {
        std::vector<int32_t> nodes;
        for (const QMdiSubWindow* child : windows) {
            nodes.push_back(qobject_cast<const TCanDvcChild*>(child->widget())->Tag());
        }
        return nodes;
    }

    // The operator clicks the frame at point: the click goes to the window
    // drawn there.
    void ClickFrame(QPoint point) const
    {
        QWidget* hit = Frame()->viewport()->childAt(point);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(Frame()->viewport(), point));
        QApplication::processEvents();
    }
};

// After Tile the active window lies lowest, so that every caption shows; a
// click on another window's caption brings that one to the top and leaves
// the others as they lay, so that the next caption clicked is still there.
TEST_F(EightDeviceWindows, AClickAfterTileRaisesTheClickedWindowAndNoOther)
{
    for (const QSize mainSize : {QSize(1260, 990), QSize(700, 500)}) {
        SCOPED_TRACE(mainSize.width());
        StartIn();
        mainWindow->resize(mainSize);
        OpenEveryNode();
        Trigger("WindowTileItem");
        ASSERT_EQ(Frame()->activeSubWindow(), SubWindowOf(LastNode));
        ASSERT_TRUE(CaptionsInSight(Geometries(Stacked()), Frame()->viewport()->rect()));
        for (const int32_t node : {6, 8}) {
            SCOPED_TRACE(node);
            QMdiSubWindow* clicked = SubWindowOf(node);
            QList<QMdiSubWindow*> expected = Stacked();
            expected.removeOne(clicked);
            expected.append(clicked);
            ClickFrame(CaptionPoint(*clicked));
            EXPECT_EQ(Frame()->activeSubWindow(), clicked);
            EXPECT_EQ(Nodes(Stacked()), Nodes(expected));
        }
        mainWindow.reset();
    }
}

} // namespace
} // namespace morvane
