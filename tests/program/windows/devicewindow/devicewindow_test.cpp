// A device window on a simulated instrument: what its first paint asks of the
// instrument, the spectrum it draws, the status bar, the sheet sizes.
#include "MorvaneAPI32.h"
#include "messages/librarytext.h"
#include "program/windows/programfixture.h"
#include "widgets/imagebox.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <numeric>

namespace morvane {
namespace {

using test::ProgramFixture;

class DeviceWindow : public ProgramFixture {
protected:
    // The program started in English and scanned; node runs for seconds
    // before its window opens when seconds is above 0.
    TCanDvcChild& Open(int32_t node, int seconds = 0, const QByteArray& ini = "[System]\r\nLanguage=1\r\n")
    {
        PutIni(ini + "[CANDevices]\r\nCAN01=Detector A\r\nCAN02=Shield\r\nCAN05=Probe\r\n");
        Start();
        mainWindow->ScanNet();
        if (seconds > 0) {
            EXPECT_EQ(MorvaneDeviceStart(node), 0);
            AdvanceSeconds(seconds);
        }
        const int index = node == test::WideNode ? 1 : node == test::NarrowNode ? 2 : 3;
        return OpenWindow(index, node);
    }

    static QString Panel(const TCanDvcChild& window, int panel)
    {
        return Part<QLabel>(window, QStringLiteral("DvcStatusPanel%1").arg(panel).toLatin1().constData())->text();
    }

    static void Recall(const TCanDvcChild& window) { Part<QToolButton>(window, "ToolBRecall")->click(); }

    static int64_t ShownCounts(const TCanDvcChild& window)
    {
        const TDisplayPoints& p = window.DisplayPoints;
        return std::accumulate(p.Values + 1, p.Values + 1 + p.PointCount, int64_t{0});
    }

    static QImage Picture(const TCanDvcChild& window) { return Part(window, "MorvaneBox")->grab().toImage(); }

    // The display point with the most counts in the instrument itself, binned
    // as the window bins a 4096-channel spectrum on the Standard sheet.
    int32_t InstrumentPeakPoint(int32_t node) const
    {
        const std::vector<uint32_t> counts = bus->spectrum(static_cast<uint8_t>(node));
        int64_t best = 0;
        int32_t bestPoint = 0;
        for (size_t point = 1; point * 8 <= counts.size(); ++point) {
            const int64_t sum =
                std::accumulate(counts.begin() + (point - 1) * 8, counts.begin() + point * 8, int64_t{0});
            if (sum > best) {
                best = sum;
                bestPoint = static_cast<int32_t>(point);
            }
        }
        return bestPoint;
    }
};

TEST_F(DeviceWindow, FirstPaintOfAStoppedInstrument)
{
    TCanDvcChild& window = Open(test::WideNode);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[1] Detector A * ") + LibraryText(MorvaneGetDeviceName(5)));
    EXPECT_TRUE(Part<QToolButton>(window, "SpeedBOff")->isChecked());
    EXPECT_TRUE(Part<QToolButton>(window, "SpeedBRun")->isEnabled());
    EXPECT_TRUE(Part<QToolButton>(window, "SpeedBOff")->isEnabled());
    EXPECT_FALSE(Part<QToolButton>(window, "SpeedBStop")->isEnabled());
    EXPECT_FALSE(Part<QToolButton>(window, "SpeedBCont")->isEnabled());
    EXPECT_FALSE(Part<QToolButton>(window, "ToolBTimerAuto")->isEnabled());
    EXPECT_TRUE(Part<QToolButton>(window, "ToolBCal")->isEnabled());
    EXPECT_EQ(Part<QLineEdit>(window, "EdDvcRemote")->palette().color(QPalette::Base), QColor(128, 128, 128));
    EXPECT_EQ(Panel(window, 0), QStringLiteral("OFF"));
    EXPECT_EQ(Panel(window, 7), QStringLiteral("Channels: 0")); // the library has read no spectrum yet
    EXPECT_EQ(Panel(window, 9), QStringLiteral("Standard"));
    EXPECT_EQ(Part<QLineEdit>(window, "ScaleEdit")->text(), QStringLiteral("1.00000"));
    EXPECT_EQ(Part<QLineEdit>(window, "EditComment")->text(), QString());
    EXPECT_FALSE(Part<QLineEdit>(window, "EditComment")->isReadOnly());
}

TEST_F(DeviceWindow, FirstPaintOfARunningInstrumentTakesTheLibrarysCopyOnly)
{
    PutIni("[System]\r\nLanguage=0\r\n");
    Start();
    mainWindow->ScanNet();
    ASSERT_EQ(MorvaneDeviceStart(test::WideNode), 0);
    bus->clearRequests();
    TCanDvcChild& window = OpenWindow(1, test::WideNode);
    EXPECT_TRUE(Part<QToolButton>(window, "SpeedBRun")->isChecked());
    EXPECT_TRUE(Part<QToolButton>(window, "SpeedBStop")->isEnabled());
    EXPECT_TRUE(Part<QToolButton>(window, "ToolBTimerAuto")->isEnabled());
    EXPECT_EQ(Part<QLineEdit>(window, "EdDvcRemote")->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(Panel(window, 0), QStringLiteral("EIN"));
    EXPECT_EQ(Panel(window, 7), QStringLiteral("Kanäle: 0"));
    const size_t afterOpening = bus->requests().size();
    EXPECT_LT(afterOpening, 10U); // the records, not a spectrum transfer of some 2,000 frames

    window.update(); // a later paint asks nothing
    QTest::qWait(20);
    EXPECT_EQ(bus->requests().size(), afterOpening);
}

TEST_F(DeviceWindow, DrawsTheInstrumentsPhotopeakInGreen)
{
    TCanDvcChild& window = Open(test::WideNode, 120);
    Recall(window);
    EXPECT_EQ(Panel(window, 1), QStringLiteral("VALID"));
    EXPECT_EQ(window.DisplayPoints.PointCount, 512);
    const int32_t peak = InstrumentPeakPoint(test::WideNode);
    ASSERT_GT(peak, 40); // Cs-137's line lies well above the low end
    EXPECT_NEAR(Part<QLineEdit>(window, "ChanEd")->text().toInt(), peak, 1);
    const QImage picture = Picture(window);
    const TDisplayParams& p = window.DisplayParams;
    const QColor curve(0, 128, 0);
    EXPECT_EQ(picture.pixelColor(p.OriginX + peak, p.OriginY - 2), curve);
    EXPECT_EQ(picture.pixelColor(p.OriginX + peak, p.OriginY - 300), curve);               // a tall bar
    EXPECT_EQ(picture.pixelColor(p.OriginX + 530 + 20, p.OriginY - 2), QColor(Qt::white)); // right of the axis
}

TEST_F(DeviceWindow, ASecondReadOfARunningInstrumentShowsMoreCounts)
{
    TCanDvcChild& window = Open(test::SmallWideNode, 10);
    Recall(window);
    const int64_t first = ShownCounts(window);
    const QString firstTime = Panel(window, 5);
    AdvanceSeconds(30);
    Recall(window);
    EXPECT_GT(first, 0);
    EXPECT_GT(ShownCounts(window), first);
    EXPECT_NE(Panel(window, 5), firstTime);
    EXPECT_TRUE(Panel(window, 5).endsWith(QStringLiteral(" sec")));
}

TEST_F(DeviceWindow, AnInstrumentThatDoesNotAnswerLeavesTheWindowAsCreated)
{
    PutIni("[System]\r\nLanguage=1\r\n[CANDevices]\r\nCAN01=Detector A\r\n");
    Start();
    mainWindow->ScanNet();
    // The library scans again behind the program's back and no longer knows node 1.
    bus->setNodeFault(test::WideNode, sim::NodeFault::Absent);
    ASSERT_EQ(MorvaneNetScan(), 2);
    TCanDvcChild& window = *[&] {
        Choose(1);
        return WindowOf(test::WideNode);
    }();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Shown.empty(); }));
    EXPECT_EQ(dialogs.Shown[0].Type, TDialogType::Error);
    EXPECT_TRUE(dialogs.Shown[0].Text.startsWith(QStringLiteral("Error on device  #1\r\nErrorcode: -")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[1] Detector A"));
    EXPECT_EQ(Part<QLineEdit>(window, "EdDvcRemote")->palette().color(QPalette::Base), QColor(128, 128, 128));
    const QStringList zeroRecords = {Panel(window, 0), Panel(window, 1), Panel(window, 3),
                                     Panel(window, 4), Panel(window, 5), Panel(window, 7)};
    EXPECT_EQ(zeroRecords, (QStringList{"OFF", "INVALID", "00.00.0", "00:00:00", "0 sec", "Channels: 0"}));
}

TEST_F(DeviceWindow, SheetSizesWidenTheDiagramForTheChannelsThereAre)
{
    TCanDvcChild& window = Open(test::WideNode, 30);
    Recall(window);
    const struct {
        const char* Item;
        int BoxWidth;
        int Points;
        const char* Name;
    } sheets[] = {
        {"MenuSheet4", 4225, 4096, "Extralarge"},
        {"MenuSheet3", 2145, 2048, "Large"},
        {"MenuSheet2", 1105, 1024, "Medium"},
        {"MenuSheet1", 585, 512, "Standard"},
    };
    const int64_t total = ShownCounts(window);
    for (const auto& sheet : sheets) {
        Part<QAction>(window, sheet.Item)->trigger();
        EXPECT_EQ(Part(window, "MorvaneBox")->width(), sheet.BoxWidth) << sheet.Item;
        EXPECT_EQ(window.DisplayPoints.PointCount, sheet.Points);
        EXPECT_EQ(window.DisplayParams.Width, sheet.Points + sheet.Points / 64);
        EXPECT_EQ(Panel(window, 9), QString::fromLatin1(sheet.Name));
        EXPECT_EQ(ShownCounts(window), total); // the same counts, binned anew
    }
}

TEST_F(DeviceWindow, PopUpMenuOffersTheSheetsTheSpectrumFills)
{
    TCanDvcChild& window = Open(test::NarrowNode, 5); // 1024 channels
    Recall(window);
    ASSERT_EQ(window.Data.SpectrumRecord.ChannelCount, 1024);
    emit window.customContextMenuRequested(QPoint(50, 50));
    auto* menu = Part<QMenu>(window, "PopupMenu1");
    EXPECT_TRUE(menu->isVisible());
    const bool expected[4] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Part<QAction>(window, QStringLiteral("MenuSheet%1").arg(i + 1).toLatin1().constData())->isEnabled(),
                  expected[i])
            << i;
    }
    EXPECT_TRUE(Part<QAction>(window, "MenuSheet1")->isChecked());
    menu->close();
}

// A file window's comment comes from its file before the window first paints;
// the placeholder the window shows until then must never replace it.
TEST_F(DeviceWindow, ThePlaceholderCommentIsNeverStored)
{
    Start();
    TCanDvcChild window(mainWindow->Context());
    window.Data.Comment = QStringLiteral("from the file");
    window.StoreComment();
    EXPECT_EQ(window.Data.Comment, QStringLiteral("from the file"));
}

TEST_F(DeviceWindow, RefreshTimerIntervalAndHintFollowTheSettingWithinItsRange)
{
    const struct {
        const char* Setting;
        int IntervalMs;
        const char* Hint;
    } cases[] = {
        {"", 10000, "Update timer (10sec)"},
        {"RefreshTime=0\r\n", 1000, "Update timer (1sec)"},
        {"RefreshTime=5000000\r\n", 600000, "Update timer (600sec)"},
    };
    for (const auto& c : cases) {
        TCanDvcChild& window =
            Open(test::WideNode, 0, QByteArray("[System]\r\nLanguage=1\r\n[Control]\r\n") + c.Setting);
        EXPECT_EQ(Part<QTimer>(window, "TimerAuto")->interval(), c.IntervalMs) << c.Setting;
        EXPECT_EQ(Part<QToolButton>(window, "ToolBTimerAuto")->toolTip(), QString::fromLatin1(c.Hint));
        EXPECT_FALSE(Part<QTimer>(window, "TimerAuto")->isActive());
    }
}

const int DeviceStatusPanelWidths[12] = {60, 80, 4, 100, 80, 90, 4, 95, 4, 85, 4, 50};

// At the window's first size every status panel is at least as wide as its
// share of the bar and as its text, in each language: the panels that find no
// room are cut off at the window's edge, never squeezed, and the bar asks the
// window for no more than its first width.
TEST_F(DeviceWindow, StatusPanelsKeepTheirWidthsAndWholeTexts)
{
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        TCanDvcChild& window =
            Open(test::WideNode, 100000, QStringLiteral("[System]\r\nLanguage=%1\r\n").arg(language).toUtf8());
        Recall(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.parentWidget()->size(), QSize(635, 585));
        EXPECT_EQ(Panel(window, 5), QStringLiteral("100000 sec"));
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const auto* panel = Part<QLabel>(window, QStringLiteral("DvcStatusPanel%1").arg(i).toLatin1().constData());
            EXPECT_GE(panel->width(), DeviceStatusPanelWidths[i]);
            EXPECT_TRUE(ShowsItsTextWhole(*panel)) << panel->text().toStdString() << " in " << panel->width();
        }
        EXPECT_LE(window.parentWidget()->minimumSizeHint().width(), 635);
        ASSERT_EQ(MorvaneDeviceStop(test::WideNode), 0); // to start again in the next language
    }
}

} // namespace
} // namespace morvane
