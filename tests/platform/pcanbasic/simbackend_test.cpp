// The sim back end of libpcanbasic.so through the six adapter functions.
#include "platform/pcanbasic/simchannel.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvane::can::test {
namespace {

using namespace std::chrono_literals;

using SimBackend = SimChannel;

// Node 1 is asked on identifier 0x210 and answers on 0x310; the bus's own record of requests shows
// what really went out.
TEST_F(SimBackend, RequestGoesOutAndItsReplyComesIn)
{
    const auto reply = transact(1, {wire::CmdIdentify});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ID, 0x310u);
    EXPECT_EQ(reply->MsgType, 0);
    EXPECT_EQ(reply->Len, 5);
    EXPECT_EQ(reply->Data[0], wire::ReplyIdentify);
    EXPECT_EQ(reply->Data[5], 0) << "bytes past the length are cleared";
    ASSERT_EQ(bus->requests().size(), 1u);
    EXPECT_EQ(bus->requests()[0].id, 0x210u);
    EXPECT_EQ(bus->requests()[0].length, 1);
}

// The record is filled with a pattern first, so that a read which cleared or partly wrote it would
// show.
TEST_F(SimBackend, EmptyQueueLeavesTheCallersRecordAlone)
{
    TCANMessage message{};
    std::memset(message.Data, 0xAA, sizeof message.Data);
    message.ID = 0x123;
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusQueueEmpty);
    EXPECT_EQ(message.ID, 0x123u);
    EXPECT_EQ(message.Data[7], 0xAA);
}

TEST_F(SimBackend, WriteSendsAtMostEightDataBytes)
{
    TCANMessage message = request(1, {wire::CmdReadState});
    // The record has room for eight data bytes only, so a length of 12 taken as it stands would
    // read past them.
    message.Len = 12;
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
    ASSERT_EQ(bus->requests().size(), 1u);
    EXPECT_EQ(bus->requests()[0].length, 8);
}

TEST_F(SimBackend, GoodBusHasStatusZero)
{
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
}

// Closing the channel leaves the bus object in place, so its request list can still show that the
// refused write never reached an instrument. Closing a second time is refused like the other
// calls.
TEST_F(SimBackend, NothingWorksOnAChannelThatIsNotInitialised)
{
    ASSERT_EQ(CAN_Uninitialize(CanChannelUsb1), CanStatusOk);
    TCANMessage message = request(1, {wire::CmdIdentify});
    char text[16];
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusNotInitialized);
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusNotInitialized);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusNotInitialized);
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, text, sizeof text), CanStatusNotInitialized);
    EXPECT_EQ(CAN_Uninitialize(CanChannelUsb1), CanStatusNotInitialized);
    EXPECT_TRUE(bus->requests().empty());
}

TEST_F(SimBackend, TheWaitSaysWhetherAFrameIsThereToRead)
{
    EXPECT_EQ(PcanWaitForFrame(CanChannelUsb1, 1000), CanStatusQueueEmpty);
    TCANMessage message = request(1, {wire::CmdIdentify});
    ASSERT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
    // The wait only looks: the frame it reports is still in the queue for the read that follows.
    EXPECT_EQ(PcanWaitForFrame(CanChannelUsb1, 1000), CanStatusOk);
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusOk);
    ASSERT_EQ(CAN_Uninitialize(CanChannelUsb1), CanStatusOk);
    EXPECT_EQ(PcanWaitForFrame(CanChannelUsb1, 1000), CanStatusNotInitialized);
}

// Initialising another channel fails for want of an adapter, while its other calls fail as on a
// channel never opened, even though the first channel is up all the while.
TEST_F(SimBackend, OnlyTheFirstUsbChannelExists)
{
    constexpr uint16_t OtherChannel = CanChannelUsb1 + 1;
    TCANMessage message = request(1, {wire::CmdIdentify});
    EXPECT_EQ(CAN_Initialize(OtherChannel, CanBitRate500K, 0, 0, 0), CanStatusNoAdapter);
    EXPECT_EQ(CAN_Write(OtherChannel, &message), CanStatusNotInitialized);
    EXPECT_EQ(CAN_GetStatus(OtherChannel), CanStatusNotInitialized);
}

TEST_F(SimBackend, VersionTextNamesTheSimulatedBusAndItsInstruments)
{
    // The text gives node and model but leaves out the serial number that the setting carries.
    EXPECT_EQ(versionText(), "Simulated CAN bus, instruments 1=7331-1 2=7321-0 5=7311-1");
}

TEST_F(SimBackend, VersionTextIsCutToTheBufferWithItsZero)
{
    char buffer[12];
    std::memset(buffer, 'x', sizeof buffer);
    // The length passed is 10 although the buffer has 12 bytes: nine letters and the zero fill it
    // exactly, and the byte at index 10 must keep its x.
    ASSERT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, buffer, 10), CanStatusOk);
    EXPECT_STREQ(buffer, "Simulated");
    EXPECT_EQ(buffer[10], 'x');
}

TEST_F(SimBackend, VersionTextOfAFullBusFitsTheLibrarysBuffer)
{
    std::string list;
    // Fifteen nodes with the longest serial number that fits the two bytes of an identify reply.
    // The comma goes in front of each entry but the first, as an empty entry would be refused.
    for (int node = 1; node <= 15; ++node)
        list += (node > 1 ? "," : "") + std::to_string(node) + "=7331-1/65535";
    ASSERT_EQ(initialize("sim:" + list), CanStatusOk);
    const std::string text = versionText();
    EXPECT_LT(text.size(), 256u);
    // A text cut to the buffer would also be shorter than 256, so finding the last node is what
    // shows that the list is whole. In the form tested above it comes to 171 characters.
    EXPECT_NE(text.find("15=7331-1"), std::string::npos);
}

// A failure must leave the caller's buffer as it was, and it lasts only as long as the switch is
// set: the same call works afterwards without a new initialisation.
TEST_F(SimBackend, VersionTextFailsWhileTheDriverGivesNone)
{
    char buffer[64] = "untouched";
    PcanSimulatedBus()->setVersionFails(true);
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, buffer, sizeof buffer), CanStatusDriverFailed);
    EXPECT_STREQ(buffer, "untouched");
    PcanSimulatedBus()->setVersionFails(false);
    EXPECT_EQ(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, buffer, sizeof buffer), CanStatusOk);
}

// Only a status other than OK is required here; which one it is stays open.
TEST_F(SimBackend, GetValueRefusesOtherParametersAndMissingBuffers)
{
    char buffer[64];
    EXPECT_NE(CAN_GetValue(CanChannelUsb1, 5, buffer, sizeof buffer), CanStatusOk);
    EXPECT_NE(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, nullptr, 64), CanStatusOk);
    EXPECT_NE(CAN_GetValue(CanChannelUsb1, CanParameterVersionText, buffer, 0), CanStatusOk);
}

TEST_F(SimBackend, ReadAndWriteRefuseAMissingRecord)
{
    EXPECT_NE(CAN_Write(CanChannelUsb1, nullptr), CanStatusOk);
    EXPECT_TRUE(bus->requests().empty());
    ASSERT_TRUE(transact(1, {wire::CmdIdentify}));
    TCANMessage message = request(1, {wire::CmdIdentify});
    // A reply has to be waiting before the read without a record: on an empty queue the read would
    // fail for that reason alone and the check would prove nothing.
    ASSERT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
    EXPECT_NE(CAN_Read(CanChannelUsb1, nullptr, nullptr), CanStatusOk);
}

TEST_F(SimBackend, FailingWriteReportsAFullTransmitQueue)
{
    bus->setWriteFails(true);
    TCANMessage message = request(1, {wire::CmdIdentify});
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusTransmitFull);
}

// The status passes through unchanged and is asked anew on each call, so no initialisation is
// needed between the three.
TEST_F(SimBackend, BadBusStatusIsWhatGetStatusReports)
{
    for (const uint32_t status : {CanStatusBusLight, CanStatusBusHeavy, CanStatusBusOff}) {
        bus->setBusStatus(status);
        EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), status);
    }
}

TEST_F(SimBackend, MissingAdapterFailsTheNextInitialisation)
{
    // The switch acts at the next initialisation, not on the open channel. That failed attempt
    // also closes the channel, but keeps the bus object, so the same pointer can switch the
    // adapter back on.
    bus->setAdapterMissing(true);
    EXPECT_EQ(initialize("sim"), CanStatusNoAdapter);
    TCANMessage message = request(1, {wire::CmdIdentify});
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusNotInitialized);
    bus->setAdapterMissing(false);
    EXPECT_EQ(initialize("sim"), CanStatusOk);
}

TEST_F(SimBackend, NodeFaultsReachTheBusInsideTheLibrary)
{
    bus->setNodeFault(1, sim::NodeFault::Absent);
    EXPECT_FALSE(transact(1, {wire::CmdIdentify}));
    // The second fault takes the place of the first, so node 1 answers again, now with a data
    // frame where a reply is due.
    bus->setNodeFault(1, sim::NodeFault::WrongClass, wire::CmdReadState);
    const auto reply = transact(1, {wire::CmdReadState});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ID & wire::CanIdClassMask, wire::CanIdClassData);
}

TEST_F(SimBackend, InstrumentsKeepTheirStateWhileTheListStaysTheSame)
{
    ASSERT_TRUE(transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24}));
    bus->advance(7s);
    bus->setBatteryLow(2, true);
    // This spells out the default list that plain "sim" stands for, so the library sees no change
    // and keeps the bus with its instruments. The fixture's pointer therefore stays good, and so
    // does the virtual clock set on it.
    ASSERT_EQ(initialize("sim:1=7331-1/1201,2=7321-0/1202,5=7311-1/1205"), CanStatusOk);
    ASSERT_EQ(PcanSimulatedBus(), bus);
    EXPECT_EQ(bus->instrument(1)->elapsedSeconds, 7u);
    EXPECT_EQ(transact(2, {wire::CmdReadState})->Data[4], wire::FlagBatteryLow);
}

TEST_F(SimBackend, AChangedListBringsNewInstruments)
{
    bus->setBatteryLow(2, true);
    ASSERT_EQ(initialize("sim:2=7321-0/1202,3=7331-1/4711"), CanStatusOk);
    // A new list makes a new bus, so the pointer has to be fetched again and real time switched
    // off once more. Node 2 has the same entry as before, yet it is a new instrument and has lost
    // its low battery.
    bus = PcanSimulatedBus();
    bus->setRealTime(false);
    EXPECT_EQ(transact(2, {wire::CmdReadState})->Data[4], 0);
    const auto identity = transact(3, {wire::CmdIdentify});
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->Data[2], 5);
    // The serial number comes low byte first: 4711 arrives as 103 and 18, and 103 + 18 * 256 gives
    // it back.
    EXPECT_EQ(identity->Data[3] | (identity->Data[4] << 8), 4711);
    EXPECT_FALSE(transact(1, {wire::CmdIdentify}));
}

TEST_F(SimBackend, DroppedInstrumentsComeBackAsAtTheFirstStart)
{
    ASSERT_TRUE(transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24}));
    bus->advance(7s);
    bus->setBatteryLow(2, true);
    // Unlike an initialisation with an unchanged list, this discards the instruments and closes
    // the channel too. The old pointer must not be used from here until it is fetched again.
    PcanDropSimulatedBus();
    EXPECT_EQ(PcanSimulatedBus(), nullptr);
    TCANMessage message = request(1, {wire::CmdReadState});
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusNotInitialized);

    ASSERT_EQ(initialize("sim"), CanStatusOk);
    bus = PcanSimulatedBus();
    ASSERT_NE(bus, nullptr);
    bus->setRealTime(false);
    EXPECT_EQ(bus->instrument(1)->statusFlags, 0);
    EXPECT_EQ(bus->instrument(1)->elapsedSeconds, 0u);
    EXPECT_EQ(transact(2, {wire::CmdReadState})->Data[4], 0);
}

// The reply is already queued when the write returns. The unchanged list keeps the instruments,
// but what they had sent is dropped.
TEST_F(SimBackend, ReinitialisedAdapterStartsWithAnEmptyReceiveQueue)
{
    TCANMessage message = request(1, {wire::CmdIdentify});
    ASSERT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
    ASSERT_EQ(initialize("sim"), CanStatusOk);
    EXPECT_EQ(CAN_Read(CanChannelUsb1, &message, nullptr), CanStatusQueueEmpty);
}

TEST_F(SimBackend, ScanFindsTheThreeDefaultInstrumentsWithModelsAndSerials)
{
    struct Found {
        int node, group, type, serial;
        bool operator==(const Found&) const = default;
    };
    std::vector<Found> found;
    for (uint8_t node = wire::FirstNode; node <= wire::LastNode; ++node) {
        // A node without an instrument leaves the queue empty and gives no value, so the scan goes
        // on to the next one. Each node is asked once, which makes the 15 requests counted below.
        const auto reply = transact(node, {wire::CmdIdentify});
        if (reply && reply->Data[0] == wire::ReplyIdentify)
            found.push_back({node, reply->Data[1], reply->Data[2], reply->Data[3] | (reply->Data[4] << 8)});
    }
    EXPECT_EQ(found, (std::vector<Found>{{1, 16, 5, 1201}, {2, 16, 1, 1202}, {5, 16, 3, 1205}}));
    EXPECT_EQ(bus->requests().size(), 15u);
}

// The setting is wrapped in a type of its own so that the printer below applies to it; GoogleTest
// would print a bare character pointer with its address.
struct RefusedSetting {
    const char* value;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of the struct.
void PrintTo(const RefusedSetting& s, std::ostream* os)
{
    *os << '"' << s.value << '"';
}

// Each case starts from the fixture's working channel, so a refused setting must also close what
// was open before.
class RefusedCanSetting : public SimChannel, public ::testing::WithParamInterface<RefusedSetting> {};

TEST_P(RefusedCanSetting, GivesOneLineOnStandardErrorAndNoAdapter)
{
    ::testing::internal::CaptureStderr();
    // The status is only kept here and checked after the capture has ended, so that the capture
    // holds the library's output alone.
    const uint32_t status = initialize(GetParam().value);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, CanStatusNoAdapter);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_NE(printed.find(std::string("MORVANE_CAN=") + GetParam().value), std::string::npos) << printed;
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusNotInitialized);
}

// In turn: an empty list, an entry without a serial number, an empty entry between commas, node 0,
// a word that merely begins like a back end, SocketCAN without an interface name twice, and an
// unknown back end.
INSTANTIATE_TEST_SUITE_P(Malformed, RefusedCanSetting,
                         ::testing::Values(RefusedSetting{"sim:"}, RefusedSetting{"sim:1=7331-1"},
                                           RefusedSetting{"sim:1=7331-1/1201,,2=7321-0/1"},
                                           RefusedSetting{"sim:0=7331-1/1"}, RefusedSetting{"simulated"},
                                           RefusedSetting{"socketcan"}, RefusedSetting{"socketcan:"},
                                           RefusedSetting{"pcan:usb1"}));

// The setting is well formed, so it gives the same status as a malformed one but prints nothing.
// No fixture is needed, as the failed initialisation leaves nothing open.
TEST(SocketCanBackend, MissingInterfaceIsAMissingAdapter)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(initialize("socketcan:mv-absent0"), CanStatusNoAdapter);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(PcanSimulatedBus(), nullptr);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusNotInitialized);
}

} // namespace
} // namespace morvane::can::test
