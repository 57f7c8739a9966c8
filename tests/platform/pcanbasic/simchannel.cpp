/*
 * Drives the adapter functions for the tests: a setting goes into the environment, initialisation
 * picks the back end by it, and requests then pass through the channel. SetUp has to come before
 * transact, as it opens the channel and fetches the bus.
 */
#include "platform/pcanbasic/simchannel.h"

#include "wire/wireformat.h"

#include <algorithm>
#include <cstdlib>

namespace morvane::can::test {

namespace {

// No such interface exists, so this initialisation fails and leaves no bus.
constexpr const char* NoInterface = "socketcan:mv-absent0";

} // namespace

uint32_t initialize(const std::string& setting)
{
    setenv("MORVANE_CAN", setting.c_str(), 1);
    return CAN_Initialize(CanChannelUsb1, CanBitRate500K, 0, 0, 0);
}

TCANMessage request(uint8_t node, std::initializer_list<uint8_t> bytes)
{
    TCANMessage message{};
    message.ID = wire::CanIdRequest(node);
    message.Len = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), message.Data);
    return message;
}

std::string versionText()
{
    char buffer[256];
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, buffer, sizeof buffer), CanStatusOk);
    return buffer;
}

void SimChannel::SetUp()
{
    ASSERT_EQ(initialize("sim"), CanStatusOk);
    bus = PcanSimulatedBus();
    ASSERT_NE(bus, nullptr);
    bus->setRealTime(false);
}

void releaseChannel()
{
    // The result is ignored, since a case may have closed the channel already.
    CAN_Uninitialize(CanChannelUsb1);
    initialize(NoInterface);
}

void SimChannel::TearDown()
{
    releaseChannel();
}

std::optional<TCANMessage> SimChannel::transact(uint8_t node, std::initializer_list<uint8_t> bytes)
{
    TCANMessage message = request(node, bytes);
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
    // No wait is needed: the simulated reply is queued before the write returns, so an empty queue
    // means that no answer came.
    if (CAN_Read(CanChannelUsb1, &message, nullptr) != CanStatusOk)
        return std::nullopt;
    return message;
}

} // namespace morvane::can::test
