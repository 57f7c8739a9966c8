// The parts of the CAN layer that need no socket: frame conversion, the bus
// state of error frames and of a controller's state, and the reading of
// MORVANE_CAN.
#include "pcanbasic/cansetting.h"
#include "pcanbasic/socketcanbusstate.h"
#include "pcanbasic/socketcanframes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvane::can {
namespace {

// Only the low 11 bits of the identifier are kept, so 0x1234 becomes 0x234, and a length of 15
// becomes 8.
TEST(SocketCanFrames, MessageBecomesAStandardFrameWithAtMostEightBytes)
{
    struct Case {
        uint32_t id;
        uint8_t length;
        uint32_t canId;
        uint8_t dlc;
    };
    for (const Case c : {Case{0x210, 1, 0x210, 1}, Case{0x2F0, 8, 0x2F0, 8}, Case{0x7FF, 0, 0x7FF, 0},
                         Case{0x1234, 3, 0x234, 3}, Case{0x220, 15, 0x220, 8}}) {
        TCANMessage message{};
        message.ID = c.id;
        message.Len = c.length;
        // All eight bytes are filled whatever the length, so the check below can see that bytes
        // beyond the length do not reach the frame but read 0.
        for (uint8_t i = 0; i < 8; ++i)
            message.Data[i] = static_cast<uint8_t>(0x10 + i);
        const can_frame frame = toSocketCan(message);
        EXPECT_EQ(frame.can_id, c.canId) << std::hex << c.id;
        EXPECT_EQ(frame.can_dlc, c.dlc);
        for (uint8_t i = 0; i < 8; ++i)
            EXPECT_EQ(frame.data[i], i < c.dlc ? 0x10 + i : 0) << "byte " << int{i};
    }
}

TEST(SocketCanFrames, StandardFrameBecomesAMessage)
{
    can_frame frame{};
    frame.can_id = 0x350;
    frame.can_dlc = 5;
    for (uint8_t i = 0; i < 8; ++i)
        frame.data[i] = static_cast<uint8_t>(0xA0 + i);
    const auto message = fromSocketCan(frame);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->ID, 0x350u);
    EXPECT_EQ(message->MsgType, 0);
    EXPECT_EQ(message->Len, 5);
    EXPECT_EQ(message->Data[4], 0xA4);
    // The frame holds 0xA5 here, but its length of 5 covers bytes 0 to 4 only, so the byte must
    // not be passed on.
    EXPECT_EQ(message->Data[5], 0);
}

TEST(SocketCanFrames, OversizedLengthIsClampedToEight)
{
    can_frame frame{};
    frame.can_id = 0x410;
    frame.can_dlc = 15;
    EXPECT_EQ(fromSocketCan(frame)->Len, 8);
}

// These flags occupy the bits of can_id above the identifier, and any one of them is enough for
// the frame to give no message.
TEST(SocketCanFrames, ExtendedRemoteAndErrorFramesAreSkipped)
{
    for (const canid_t flag : {CAN_EFF_FLAG, CAN_RTR_FLAG, CAN_ERR_FLAG}) {
        can_frame frame{};
        frame.can_id = 0x310 | flag;
        frame.can_dlc = 1;
        EXPECT_FALSE(fromSocketCan(frame)) << std::hex << flag;
    }
}

TEST(SocketCanFrames, RoundTripKeepsIdentifierLengthAndData)
{
    TCANMessage message{};
    message.ID = 0x230;
    message.Len = 7;
    // The largest value is 6 * 37 = 222, so each byte is different and none overflows.
    for (uint8_t i = 0; i < 7; ++i)
        message.Data[i] = static_cast<uint8_t>(i * 37);
    const auto back = fromSocketCan(toSocketCan(message));
    ASSERT_TRUE(back);
    // Compares the whole structure, including the unused eighth data byte. This works because the
    // message was zeroed at the start and the conversions leave unused bytes at 0.
    EXPECT_EQ(std::memcmp(&*back, &message, sizeof message), 0);
}

// The state before is part of the case because some error frames replace it and others leave it as
// it was.
struct ErrorFrameCase {
    const char* name;
    uint32_t before;
    canid_t errorClass;
    uint8_t controller;
    uint32_t after;
};

void PrintTo(const ErrorFrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class SocketCanBusState : public ::testing::TestWithParam<ErrorFrameCase> {};

TEST_P(SocketCanBusState, FollowsTheErrorFrame)
{
    can_frame frame{};
    // CAN_ERR_FLAG marks the frame as an error report and the class bits say what it reports. The
    // controller's details are in data byte 1.
    frame.can_id = CAN_ERR_FLAG | GetParam().errorClass;
    frame.can_dlc = CAN_ERR_DLC;
    frame.data[1] = GetParam().controller;
    EXPECT_EQ(busStateAfter(GetParam().before, frame), GetParam().after);
}

// The cases fix an order of severity: bus off outweighs passive, and passive outweighs warning,
// when one frame reports both. A new controller report can also lower the state, as from heavy to
// light on a warning. An overflow or a protocol error says nothing about the state, so the earlier
// one stays.
INSTANTIATE_TEST_SUITE_P(
    ErrorFrames, SocketCanBusState,
    ::testing::Values(
        ErrorFrameCase{"BusOff", CanStatusOk, CAN_ERR_BUSOFF, 0, CanStatusBusOff},
        ErrorFrameCase{"ReceivePassive", CanStatusOk, CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE, CanStatusBusHeavy},
        ErrorFrameCase{"TransmitPassive", CanStatusBusLight, CAN_ERR_CRTL, CAN_ERR_CRTL_TX_PASSIVE, CanStatusBusHeavy},
        ErrorFrameCase{"ReceiveWarning", CanStatusOk, CAN_ERR_CRTL, CAN_ERR_CRTL_RX_WARNING, CanStatusBusLight},
        ErrorFrameCase{"TransmitWarningAfterPassive", CanStatusBusHeavy, CAN_ERR_CRTL, CAN_ERR_CRTL_TX_WARNING,
                       CanStatusBusLight},
        ErrorFrameCase{"BackToActive", CanStatusBusHeavy, CAN_ERR_CRTL, CAN_ERR_CRTL_ACTIVE, CanStatusOk},
        ErrorFrameCase{"Restarted", CanStatusBusOff, CAN_ERR_RESTARTED, 0, CanStatusOk},
        ErrorFrameCase{"WorstOfTwoControllerBits", CanStatusOk, CAN_ERR_CRTL,
                       CAN_ERR_CRTL_RX_WARNING | CAN_ERR_CRTL_TX_PASSIVE, CanStatusBusHeavy},
        ErrorFrameCase{"BusOffOverPassive", CanStatusOk, CAN_ERR_BUSOFF | CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE,
                       CanStatusBusOff},
        ErrorFrameCase{"OverflowKeepsTheState", CanStatusBusHeavy, CAN_ERR_CRTL, CAN_ERR_CRTL_RX_OVERFLOW,
                       CanStatusBusHeavy},
        ErrorFrameCase{"ProtocolErrorKeepsTheState", CanStatusBusLight, CAN_ERR_PROT, 0, CanStatusBusLight}));

TEST(SocketCanErrorFrame, ControllerByteCountsOnlyWhenTheFrameCarriesIt)
{
    can_frame frame{};
    frame.can_id = CAN_ERR_FLAG | CAN_ERR_CRTL;
    // A length of 1 covers data byte 0 only. The passive bit in byte 1 is therefore not part of
    // the frame, and the state stays good.
    frame.can_dlc = 1;
    frame.data[1] = CAN_ERR_CRTL_RX_PASSIVE;
    EXPECT_EQ(busStateAfter(CanStatusOk, frame), CanStatusOk);
}

// As the error frames for each state would have left it; a controller that is
// stopped or asleep, or a state not known here, reads as good.
TEST(SocketCanControllerState, GivesTheBusState)
{
    struct Case {
        uint32_t controllerState;
        uint32_t busState;
    };
    // CAN_STATE_MAX is the end marker of the kernel's list and no state of its own; together with
    // 0xFFFFFFFF it stands for values the function does not know.
    for (const Case c : {Case{CAN_STATE_ERROR_ACTIVE, CanStatusOk}, Case{CAN_STATE_ERROR_WARNING, CanStatusBusLight},
                         Case{CAN_STATE_ERROR_PASSIVE, CanStatusBusHeavy}, Case{CAN_STATE_BUS_OFF, CanStatusBusOff},
                         Case{CAN_STATE_STOPPED, CanStatusOk}, Case{CAN_STATE_SLEEPING, CanStatusOk},
                         Case{CAN_STATE_MAX, CanStatusOk}, Case{0xFFFFFFFF, CanStatusOk}})
        EXPECT_EQ(busStateOfController(c.controllerState), c.busState) << "state " << c.controllerState;
}

struct SettingCase {
    const char* value;
    Backend backend;
    const char* interfaceName;
    // The number of instruments only; which ones they are is not compared here.
    std::size_t instruments;
};

void PrintTo(const SettingCase& c, std::ostream* os)
{
    *os << '"' << c.value << '"';
}

class CanSettingParses : public ::testing::TestWithParam<SettingCase> {};

TEST_P(CanSettingParses, IntoBackendAndItsArgument)
{
    std::string error;
    const auto setting = parseCanSetting(GetParam().value, error);
    // Must hold before the setting is dereferenced below; the parser's own reason is printed if it
    // does not.
    ASSERT_TRUE(setting) << error;
    EXPECT_EQ(setting->backend, GetParam().backend);
    EXPECT_EQ(setting->interfaceName, GetParam().interfaceName);
    EXPECT_EQ(setting->instruments.size(), GetParam().instruments);
}

// Each entry between commas gives one instrument, so the last case yields four. The simulated
// settings leave the interface name empty, and the SocketCAN ones list no instruments.
INSTANTIATE_TEST_SUITE_P(Valid, CanSettingParses,
                         ::testing::Values(SettingCase{"", Backend::SocketCan, "can0", 0},
                                           SettingCase{"socketcan:can0", Backend::SocketCan, "can0", 0},
                                           SettingCase{"socketcan:vcan1", Backend::SocketCan, "vcan1", 0},
                                           SettingCase{"sim", Backend::Simulated, "", 3},
                                           SettingCase{"sim:4=7311-0/9", Backend::Simulated, "", 1},
                                           SettingCase{"sim:1=7331-1/1,2=7331-1/2,3=7331-1/3,4=7331-1/4",
                                                       Backend::Simulated, "", 4}));

// Compares the instruments themselves and not just how many there are, so the plain setting stays
// tied to the simulator's default list.
TEST(CanSetting, PlainSimIsTheDefaultInstrumentList)
{
    std::string error;
    EXPECT_EQ(parseCanSetting("sim", error)->instruments, sim::defaultInstruments());
}

class CanSettingRefuses : public ::testing::TestWithParam<const char*> {};

// A refusal has two parts: no setting is returned, and the error text is filled so that the caller
// has something to show.
TEST_P(CanSettingRefuses, WithAReason)
{
    std::string error;
    EXPECT_FALSE(parseCanSetting(GetParam(), error));
    EXPECT_FALSE(error.empty());
}

// The backend word must match exactly, in lower case and with nothing attached. A colon promises
// an argument, so "sim:" is refused although "sim" alone is valid, and a comma at the end promises
// another instrument.
INSTANTIATE_TEST_SUITE_P(Malformed, CanSettingRefuses,
                         ::testing::Values("socketcan", "socketcan:", "sim:", "sim:1=7331-1/1,", "sim:9=7999-0/1",
                                           "SIM", "sim1", "can0", ":sim"));

} // namespace
} // namespace morvane::can
