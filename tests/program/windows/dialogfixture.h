// A started program context on the simulated instruments of plain
// MORVANE_CAN=sim (node 1 a 7331-1, node 2 a 7321-0, node 5 a 7311-1), for
// the dialogs that a device window or the Options menu opens on their own.
#pragma once

#include "MorvaneAPI32.h"
#include "pcanbasic/simaccess.h"
#include "program/support/simulatednodes.h"
#include "program/support/startupfixture.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace morvane::test {

// The widget of that objectName; a test that looks for one that is not
// there fails.
template <typename T>
T& Child(const QObject& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        throw std::logic_error(std::string("no widget ") + name);
    }
    return *child;
}

class DialogFixture : public StartupFixture {
protected:
    // A node that does not answer costs this long during a scan.
    static constexpr int32_t ShortReplyWaitMs = 10;

    void SetUp() override
    {
        bus = PcanSimulatedBus();
        ASSERT_NE(bus, nullptr);
        bus->setRealTime(false);
    }

    // Started in that language, as if the settings file had said so; the
    // boxes of an earlier start are forgotten.
    TProgramContext& StartIn(uint8_t language)
    {
        dialogs.Shown.clear();
        TProgramContext& started = Start();
        started.Settings.Language = language;
        started.Texts.SelectMessageTexts(language);
        return started;
    }

    // The library's device list, as after the operator's scan.
    static void Scan()
    {
        ASSERT_EQ(MorvaneSetCanBusReadTO(ShortReplyWaitMs), 0);
        ASSERT_EQ(MorvaneNetScan(), 3);
    }

    sim::VirtualBus* bus = nullptr;
};

} // namespace morvane::test
