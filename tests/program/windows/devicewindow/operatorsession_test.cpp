// An operator's whole session with one instrument in the running program,
// from its setup to its stop, on the simulated bus's virtual clock.
#include "dialogs/optionsetup.h"
#include "program/support/modaldialog.h"
#include "program/windows/calibrationfixture.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace morvane {
namespace {

using test::WhenModal;

// Joins the window's view to the instrument's own state: Running asks the simulated node directly,
// so a button that changes only the window's display fails the test.
class OperatorSession : public test::CalibrationFixture {
protected:
    // The field holds text, so it is read back through the default locale; text that is no number
    // gives 0.
    qlonglong RegionSum(const TCanDvcChild& window) const { return QLocale().toLongLong(Field(window, "EdRoiValue")); }

    bool Running() const { return (bus->instrument(test::WideNode)->statusFlags & 0x01) != 0; }

    // Cs-137's photopeak: above its Compton edge, in the upper half of the
    // spectrum, nothing else stands as tall.
    static int32_t Photopeak(const TCanDvcChild& window)
    {
        const int32_t* values = window.DisplayPoints.Values;
        const int32_t count = window.DisplayPoints.PointCount;
        // Points are numbered from 1, so the end is count + 1 and the pointer difference is the
        // point number itself. With 512 points the search covers 256 to 512, and the first of
        // equal maxima wins.
        return static_cast<int32_t>(std::max_element(values + count / 2, values + count + 1) - values);
    }
};

TEST_F(OperatorSession, SetsUpTo10BitsRunsRefreshesPausesContinuesMarksThePhotopeakCalibratesInKeVAndStops)
{
    TCanDvcChild& window = Open(test::WideNode); // node 1 holds Cs-137 (662 keV)

    // Set up before the click below, since that click opens the dialog these steps operate.
    WhenModal<TOptionSetup>([](TOptionSetup& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("RaBtRes10"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnDevice"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("BitBtnCancel"))->click();
    });
    Button(window, "ToolBSetup")->click();
    EXPECT_EQ(window.Data.DeviceSetup.Resolution, 10);
    ASSERT_EQ(dialogs.Shown.size(), 1U); // the setup's result
    EXPECT_TRUE(dialogs.Shown[0].Text.endsWith(QStringLiteral("Status: 0")));

    Button(window, "SpeedBRun")->click();
    Button(window, "ToolBTimerAuto")->click();
    EXPECT_TRUE(Part<QTimer>(window, "TimerAuto")->isActive());
    // The clock is virtual, so the timer's timeout is invoked by hand after the 30 seconds are
    // added.
    TickAfter(window, 30);
    const int64_t firstRefresh = SumOfPoints(window, 1, window.DisplayPoints.PointCount);
    TickAfter(window, 30);
    EXPECT_GT(firstRefresh, 0);
    EXPECT_GT(SumOfPoints(window, 1, window.DisplayPoints.PointCount), firstRefresh);
    // 10 bits give 2^10 = 1024 channels, drawn on 512 points, two channels to a point.
    EXPECT_EQ(Panel(window, 7), QStringLiteral("Channels: 1024"));
    EXPECT_EQ(window.DisplayPoints.PointCount, 512);

    Button(window, "SpeedBStop")->click();
    EXPECT_FALSE(Running());
    // Digits follow the order in Buttons: while paused, SpeedBOff and the timer button are
    // disabled.
    EXPECT_EQ(Buttons(window), QStringLiteral("10110"));
    AdvanceSeconds(30);
    Button(window, "SpeedBCont")->click();
    EXPECT_TRUE(Running());
    EXPECT_EQ(Buttons(window), QStringLiteral("01111"));
    Button(window, "ToolBTimerAuto")->click(); // Continue leaves the timer off
    TickAfter(window, 30);

    const int32_t peak = Photopeak(window);
    Button(window, "ToolBDraw")->click();
    Part<QAction>(window, "MenuRoiDisplay")->trigger();
    // The two clicks set the region's ends, both included: 12 points either side of the peak make
    // 25.
    ClickPoint(window, peak - 12, Qt::ControlModifier);
    ClickPoint(window, peak + 12, Qt::AltModifier);
    // Both ends lie below half the peak's height, so the region spans the peak's upper half.
    EXPECT_GT(window.DisplayPoints.Values[peak], 2 * window.DisplayPoints.Values[peak - 12]);
    EXPECT_GT(window.DisplayPoints.Values[peak], 2 * window.DisplayPoints.Values[peak + 12]);
    const qlonglong regionBefore = RegionSum(window);
    EXPECT_EQ(regionBefore, SumOfPoints(window, peak - 12, peak + 12));
    TickAfter(window, 30);
    EXPECT_GT(RegionSum(window), regionBefore);

    Part<QAction>(window, "MenuRoiDisplay")->trigger(); // with the region hidden, clicks pick calibration points
    Button(window, "ToolBCal")->click();
    // Halving rounds down, so an odd peak of 301 pairs 150 with 331. The line then misses zero
    // slightly but still gives 662 at the peak, which the click below reads.
    Calibrate(window, peak / 2, 331, peak, 662);
    EXPECT_TRUE(window.DisplayParams.EnergyUnit);
    EXPECT_TRUE(AxisLabels(window).contains(QStringLiteral("[keV]")));
    ClickPoint(window, peak);
    EXPECT_EQ(Field(window, "EngyEd"), QStringLiteral("662.0"));

    Button(window, "SpeedBOff")->click();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Buttons(window), QStringLiteral("11000"));
    EXPECT_FALSE(Part<QTimer>(window, "TimerAuto")->isActive());
    EXPECT_EQ(Panel(window, 0), QStringLiteral("OFF"));
    EXPECT_TRUE(window.DisplayParams.EnergyUnit);
    // Still only the setup's box: no later step reported anything.
    EXPECT_EQ(dialogs.Shown.size(), 1U);
}

} // namespace
} // namespace morvane
