/*
 * Exercises the thin layer above the adapter driver: Init opens the channel, and the other calls
 * depend on it. Each call returns a mapped code and keeps the driver's own status in LastStatus.
 * The simulated bus behind it outlives a single test, so the fixture releases the channel before
 * and after each one.
 */
#include "can/canusbinterface.h"
#include "pcanbasic/simaccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace morvane {
namespace {

class CanUsbInterface : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("MORVANE_CAN", "sim", 1);
        canInterface.Uninit();
    }
    void TearDown() override
    {
        // There may be no simulated bus to reset, hence the test for null.
        if (sim::VirtualBus* bus = PcanSimulatedBus())
            bus->setAdapterMissing(false);
        canInterface.Uninit();
    }

    TCANUSBInterface canInterface;
};

TEST_F(CanUsbInterface, InitTakesOnlyTheTwoKnownBitRates)
{
    const struct {
        uint16_t given;
        // The steps share one object, so a refused rate leaves the one before it: 0x0099 keeps
        // first 0x0000 and later 0x0014. Init returns 0 even then.
        uint16_t kept;
    } steps[] = {{0x0099, 0x0000}, {0x0014, 0x0014}, {0x0099, 0x0014}, {0x001C, 0x001C}, {0x0000, 0x001C}};
    for (const auto& step : steps) {
        EXPECT_EQ(canInterface.Init(step.given), 0u);
        EXPECT_EQ(canInterface.BitRate, step.kept) << step.given;
    }
}

TEST_F(CanUsbInterface, VersionTextAfterInit)
{
    ASSERT_EQ(canInterface.Init(CanBitRate500K), 0u);
    std::u16string text;
    EXPECT_EQ(canInterface.GetVersion(text), 0u);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, u"NOVERSION");
}

TEST_F(CanUsbInterface, NoVersionTextWithoutAnOpenChannel)
{
    std::u16string text = u"old";
    EXPECT_EQ(canInterface.GetVersion(text), 0x2000u);
    // The unmapped status is kept here, while the caller received 0x2000 for it.
    EXPECT_EQ(canInterface.LastStatus, 0x4000000u);
    EXPECT_EQ(text, u"NOVERSION");
}

TEST_F(CanUsbInterface, MissingAdapterIsReportedByInit)
{
    ASSERT_EQ(canInterface.Init(CanBitRate500K), 0u);
    PcanSimulatedBus()->setAdapterMissing(true);
    EXPECT_EQ(canInterface.Init(CanBitRate500K), 0x1400u);
    EXPECT_EQ(canInterface.LastStatus, 0x1400u);
}

TEST_F(CanUsbInterface, FailedReadLeavesTheCallersRecord)
{
    ASSERT_EQ(canInterface.Init(CanBitRate500K), 0u);
    TCANMessage message{0x123, 7, 9, {1, 2, 3, 4, 5, 6, 7, 8}};
    const TCANMessage before = message;
    EXPECT_EQ(canInterface.Read(message), 0x20u);
    EXPECT_EQ(canInterface.LastStatus, 0x20u);
    EXPECT_EQ(std::memcmp(&message, &before, sizeof message), 0);
}

TEST_F(CanUsbInterface, ReadCopiesOnlyTheReceivedBytes)
{
    ASSERT_EQ(canInterface.Init(CanBitRate500K), 0u);
    // Without real time the reply is there at once, so a single Read without waiting finds it.
    PcanSimulatedBus()->setRealTime(false);
    ASSERT_EQ(canInterface.Write(TCANMessage{0x210, 0, 1, {3}}), 0u);

    TCANMessage reply{0, 0, 0, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
    ASSERT_EQ(canInterface.Read(reply), 0u);
    // A full reply of eight bytes would leave the loop below with nothing to check.
    ASSERT_LT(reply.Len, 8);
    EXPECT_EQ(reply.Data[0], 6);
    for (int i = reply.Len; i < 8; ++i)
        EXPECT_EQ(reply.Data[i], 0xEE) << i;
}

} // namespace
} // namespace morvane
