// The SocketCAN back end's socket, with the test itself at the far end of the
// stand-in: what the other end's going away and records of no bytes do to the
// adapter functions.
#include "platform/pcanbasic/simchannel.h"
#include "platform/pcanbasic/socketcanfarend.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::can::test {
namespace {

class SocketCanByHand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(initialize(StandInSetting), CanStatusOk); }
    void TearDown() override
    {
        far.reset();
        releaseChannel();
    }

    std::unique_ptr<SocketCanFarEnd> far = std::make_unique<SocketCanFarEnd>();
};

// The identifiers of the frames read one after the other without a wait, up
// to the first read that fails; its status in `last`.
std::vector<uint32_t> readAll(uint32_t& last)
{
    std::vector<uint32_t> ids;
    TCANMessage message{};
    while ((last = CAN_Read(CanChannelUsb1, &message, nullptr)) == CanStatusOk)
        ids.push_back(uint32_t{message.ID});
    return ids;
}

const std::vector<Record> SentBeforeLeaving = {recordOf(dataFrame(0x310, {1})), Record{},
                                               recordOf(dataFrame(0x320, {2, 3}))};
const std::vector<uint32_t> ReadBeforeLeaving = {0x310, 0x320};

// How the far end goes away after it has sent.
struct LeavingCase {
    const char* name;
    void (*leave)(SocketCanFarEnd& far);
};

void PrintTo(const LeavingCase& c, std::ostream* os)
{
    *os << c.name;
}

void writeRequest(uint8_t node, uint32_t expected)
{
    TCANMessage message = request(node, {wire::CmdIdentify});
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), expected);
}

// With a request of the layer still unread, closing resets the layer's end:
// its socket reports the reset ahead of the records queued before.
void resetWithARequestUnread(SocketCanFarEnd& far)
{
    writeRequest(1, CanStatusOk);
    far.close();
}

// A write after the reset takes the report of it; the records stay queued.
void resetFoundByAWrite(SocketCanFarEnd& far)
{
    resetWithARequestUnread(far);
    writeRequest(2, CanStatusDriverFailed);
}

class SocketCanLeaving : public SocketCanByHand, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(SocketCanLeaving, WhatWasSentBeforeIsReadThenTheAdapterIsLost)
{
    far->send(SentBeforeLeaving);
    GetParam().leave(*far);
    uint32_t last = CanStatusOk;
    EXPECT_EQ(readAll(last), ReadBeforeLeaving);
    EXPECT_EQ(last, CanStatusDriverFailed);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusBusOff);
    writeRequest(3, CanStatusDriverFailed);
    char text[64];
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, text, sizeof text), CanStatusDriverFailed);
}

INSTANTIATE_TEST_SUITE_P(Ways, SocketCanLeaving,
                         ::testing::Values(LeavingCase{"HangsUp", [](SocketCanFarEnd& f) { f.close(); }},
                                           LeavingCase{"ResetsWithARequestUnread", resetWithARequestUnread},
                                           LeavingCase{"ResetFoundByAWrite", resetFoundByAWrite}));

// Empty records are skipped like the other wrong lengths, also the last one
// queued: they end nothing.
TEST_F(SocketCanByHand, RecordsOfNoBytesAreSkipped)
{
    far->send({Record{}, recordOf(dataFrame(0x310, {1})), Record{}, recordOf(dataFrame(0x320, {2, 3})), Record{}});
    uint32_t last = CanStatusOk;
    EXPECT_EQ(readAll(last), ReadBeforeLeaving);
    EXPECT_EQ(last, CanStatusQueueEmpty);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
    writeRequest(1, CanStatusOk);
    EXPECT_EQ(far->drain(), 1u);
}

} // namespace
} // namespace morvane::can::test
