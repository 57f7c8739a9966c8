// Where the main window puts its windows: each new one a title bar lower and
// further right than the last, back at the top left when it would not fit;
// and Tile, which stacks them one above the other.
#include "mainwindow/childplacement.h"
#include "program/windows/filefixture.h"

#include <QApplication>
#include <QScrollBar>

namespace morvane {
namespace {

using test::FileFixture;

constexpr QSize Window(635, 585);
constexpr int Caption = 24;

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

TEST(HorizontalTiles, RowsAsWideAsTheAreaAndInsideIt)
{
    const struct {
        const char* Label;
        QList<int> LeastHeights;
        QRect Area;
        QList<QRect> Tiles;
    } cases[] = {
        {"none", {}, {0, 0, 1000, 900}, {}},
        {"one fills the area", {100}, {0, 0, 1000, 900}, {{0, 0, 1000, 900}}},
        {"three equal rows",
         {100, 100, 100},
         {0, 0, 1000, 900},
         {{0, 0, 1000, 300}, {0, 300, 1000, 300}, {0, 600, 1000, 300}}},
        {"the last row takes the rest", {100, 100}, {0, 0, 800, 601}, {{0, 0, 800, 300}, {0, 300, 800, 301}}},
        {"windows that cannot be as low end inside the area",
         {150, 150, 150},
         {0, 0, 1000, 300},
         {{0, 0, 1000, 150}, {0, 100, 1000, 150}, {0, 150, 1000, 150}}},
        {"a window higher than the area starts at its top", {300}, {0, 0, 500, 200}, {{0, 0, 500, 300}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HorizontalTiles(c.LeastHeights, c.Area), c.Tiles) << c.Label;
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
// part is reached by scrolling.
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
}

} // namespace
} // namespace morvane
