// The calibration panel of the running program beside the device windows:
// shown from the Devices menu or a window's calibration button, fed with
// Ctrl and Alt clicks, typed into and closed as an operator does.
#pragma once

#include "devicewindow/devicecalibration.h"
#include "diagram/diagram.h"
#include "program/windows/devicewindowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>

namespace morvane::test {

class CalibrationFixture : public DeviceWindowFixture {
protected:
    void SetUp() override
    {
        DeviceWindowFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The panel while it exists (also between its close and its end).
    TDeviceCalibration* CalibrationPanel() const { return mainWindow->findChild<TDeviceCalibration*>(); }

    TDeviceCalibration& OpenPanelFromTheMenu()
    {
        Item("DeviceItemCalibration")->trigger();
        TDeviceCalibration* panel = CalibrationPanel();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // Its close box: the panel frees itself.
    void ClosePanel()
    {
        CalibrationPanel()->close();
        EXPECT_TRUE(QTest::qWaitFor([this] { return CalibrationPanel() == nullptr; }));
    }

    static QLineEdit* Entry(const TDeviceCalibration& panel, const char* name)
    {
        return panel.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    static QString Status(const TDeviceCalibration& panel)
    {
        return panel.findChild<QStatusBar*>(QStringLiteral("StatusBar"))
            ->findChild<QLabel*>(QStringLiteral("SimplePanel"))
            ->text();
    }

    // Device, point 1, point 2 and the status bar as the panel shows them:
    // "1: 10 100, 110 200; 512 channels".
    static QString Shown(const TDeviceCalibration& panel)
    {
        const auto text = [&](const char* name) { return Entry(panel, name)->text(); };
        return QStringLiteral("%1: %2 %3, %4 %5; %6")
            .arg(text("DevcEd"), text("Chan1Ed"), text("Engy1Ed"), text("Chan2Ed"), text("Engy2Ed"), Status(panel));
    }

    static void ClickPanel(const TDeviceCalibration& panel, const char* button)
    {
        panel.findChild<QToolButton*>(QString::fromLatin1(button))->click();
    }

    // The operator types over what an edit shows.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A spectrum to pick from: the instrument run for a minute and read.
    void Measure(TCanDvcChild& window)
    {
        Button(window, "SpeedBRun")->click();
        AdvanceSeconds(60);
        Button(window, "ToolBRecall")->click();
    }

    // Calibration mode on (which brings the panel up) and the cursor tool,
    // with which points are clicked.
    static void StartPicking(const TCanDvcChild& window)
    {
        Button(window, "ToolBCal")->click();
        Button(window, "ToolBDraw")->click();
    }

    // Two points picked, their energies typed, and Adjust.
    void Calibrate(const TCanDvcChild& window, int32_t point1, int energy1, int32_t point2, int energy2)
    {
        ClickPoint(window, point1, Qt::ControlModifier);
        ClickPoint(window, point2, Qt::AltModifier);
        TDeviceCalibration& panel = *CalibrationPanel();
        Type(Entry(panel, "Engy1Ed"), QString::number(energy1));
        Type(Entry(panel, "Engy2Ed"), QString::number(energy2));
        ClickPanel(panel, "SpdBtnAdjust");
    }

    // The labels under the x axis as the window draws them.
    static QStringList AxisLabels(const TCanDvcChild& window)
    {
        QStringList labels;
        for (const TDiagramLabel& label : LayoutDiagramAxes(window.DisplayParams, 1, 0, 0, false, QLocale()).Labels) {
            labels << label.Text;
        }
        return labels;
    }
};

} // namespace morvane::test
