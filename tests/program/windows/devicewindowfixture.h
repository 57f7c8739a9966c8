// A device window of the running program as an operator drives it: opened
// from the device box after a scan, its buttons, fields and status panels, its
// timer and clicks on its picture.
#pragma once

#include "program/windows/programfixture.h"

#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <numeric>

namespace morvane::test {

class DeviceWindowFixture : public ProgramFixture {
protected:
    TCanDvcChild& Open(int32_t node, const QByteArray& ini = "[System]\r\nLanguage=1\r\n")
    {
        PutIni(ini);
        Start();
        mainWindow->ScanNet();
        const int index = node == WideNode ? 1 : node == NarrowNode ? 2 : 3;
        return OpenWindow(index, node);
    }

    static QToolButton* Button(const TCanDvcChild& window, const char* name) { return Part<QToolButton>(window, name); }

    static QString Field(const TCanDvcChild& window, const char* name) { return Part<QLineEdit>(window, name)->text(); }

    static QString Panel(const TCanDvcChild& window, int panel)
    {
        return Part<QLabel>(window, QStringLiteral("DvcStatusPanel%1").arg(panel).toLatin1().constData())->text();
    }

    // Run, Off, Pause, Continue enabled; the timer button enabled.
    static QString Buttons(const TCanDvcChild& window)
    {
        QString state;
        for (const char* name : {"SpeedBRun", "SpeedBOff", "SpeedBStop", "SpeedBCont", "ToolBTimerAuto"}) {
            state += Button(window, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return state;
    }

    static void Tick(const TCanDvcChild& window)
    {
        QMetaObject::invokeMethod(Part<QTimer>(window, "TimerAuto"), "timeout");
    }

    // The clock moves on by seconds, then the refresh timer fires.
    void TickAfter(const TCanDvcChild& window, int seconds)
    {
        AdvanceSeconds(seconds);
        Tick(window);
    }

    static QImage Picture(const TCanDvcChild& window) { return Part(window, "MorvaneBox")->grab().toImage(); }

    // A click on display point p of the picture, as the mouse gives it.
    static void ClickPoint(const TCanDvcChild& window, int32_t point, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at(window.DisplayParams.OriginX + point, 200);
        QTest::mouseClick(Part(window, "MorvaneBox"), Qt::LeftButton, modifiers, at);
    }

    static int64_t SumOfPoints(const TCanDvcChild& window, int32_t from, int32_t to)
    {
        const int32_t* values = window.DisplayPoints.Values;
        return std::accumulate(values + from, values + to + 1, int64_t{0});
    }
};

} // namespace morvane::test
