// The SocketCAN back end's socket, with the test itself at the far end of the
// stand-in: what the other end's going away, records of no bytes, a full send
// queue and signals during the wait do to the adapter functions, and what the
// layer sets on its own descriptor.
#include "pcanbasic/socketcantransport.h"
#include "platform/pcanbasic/simchannel.h"
#include "platform/pcanbasic/socketcanfarend.h"
#include "wire/wireformat.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace morvane::can::test {
namespace {

using namespace std::chrono_literals;

// Far longer than any frame takes to come; a wait only runs out when none does.
constexpr uint32_t FrameWaitMicros = 4'000'000;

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

int systemSetting(const char* path)
{
    std::ifstream file(path);
    int value = 0;
    file >> value;
    return value;
}

int receiveBufferOf(int descriptor)
{
    int size = 0;
    socklen_t length = sizeof size;
    EXPECT_EQ(::getsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &size, &length), 0);
    return size;
}

// A 4096-channel spectrum comes as about 2,050 frames, and the kernel counts
// up to about 1 KiB of receive buffer for each: the layer's socket holds that
// much, or as much as net.core.rmem_max lets a process without CAP_NET_ADMIN
// have (the kernel doubles the size asked for).
TEST_F(SocketCanByHand, ReceiveBufferHoldsAWholeSpectrum)
{
    constexpr int wholeSpectrum = 2050 * 1024;
    const int allowed = 2 * systemSetting("/proc/sys/net/core/rmem_max");
    ASSERT_GT(allowed, 0);
    EXPECT_GE(receiveBufferOf(far->handedOver()), std::min(wholeSpectrum, allowed));
}

// Whether CAP_NET_ADMIN is among this process's effective capabilities.
bool mayPassTheReceiveBufferLimit()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("CapEff:"))
            return (std::stoull(line.substr(std::strlen("CapEff:")), nullptr, 16) >> CAP_NET_ADMIN) & 1;
    }
    ADD_FAILURE() << "no effective capabilities in /proc/self/status";
    return false;
}

// With CAP_NET_ADMIN the layer's socket gets the whole buffer it asks for,
// whatever net.core.rmem_max; without it, as much as that limit allows. The
// kernel doubles the size asked for, and the limit with it. Where the limit is
// half the buffer or more, both come to the same.
TEST_F(SocketCanByHand, ReceiveBufferAsTheProcessPrivilegesAllow)
{
    constexpr int asked = SocketCanTransport::ReceiveBufferBytes;
    const int allowed = 2 * systemSetting("/proc/sys/net/core/rmem_max");
    ASSERT_GT(allowed, 0);
    const bool beyondTheLimit = mayPassTheReceiveBufferLimit();
    EXPECT_EQ(receiveBufferOf(far->handedOver()), beyondTheLimit ? asked : std::min(asked, allowed))
        << (beyondTheLimit ? "with" : "without") << " CAP_NET_ADMIN, net.core.rmem_max " << allowed / 2;
}

// The far end reads nothing until the layer's send queue is full: a write
// then fails as on a full transmit queue, while the bus stays good, and once
// the far end has read, writes go out again.
TEST_F(SocketCanByHand, AFullSendQueueIsNoBusOff)
{
    constexpr std::size_t writeLimit = 1'000'000; // far more than any send queue holds
    TCANMessage message = request(1, {wire::CmdIdentify});
    std::size_t written = 0;
    uint32_t result = CanStatusOk;
    while (written < writeLimit && (result = CAN_Write(CanChannelUsb1, &message)) == CanStatusOk)
        ++written;
    EXPECT_EQ(result, CanStatusTransmitFull);
    EXPECT_EQ(CAN_GetStatus(CanChannelUsb1), CanStatusOk);
    EXPECT_EQ(far->drain(), written);
    EXPECT_EQ(CAN_Write(CanChannelUsb1, &message), CanStatusOk);
}

std::atomic<int> signalsHandled = 0;

void countSignal(int)
{
    ++signalsHandled;
}

// Whether the thread sleeps, as the waiting thread does only in poll(). The
// state follows the command name in parentheses, which may hold any text.
bool sleeps(pid_t thread)
{
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.compare(nameEnd, 3, ") S") == 0;
}

// Signals without SA_RESTART cut poll() short again and again while the layer
// waits; the frame is sent only once several have come while it slept there,
// and the wait still ends with it.
TEST_F(SocketCanByHand, SignalsDoNotEndTheWait)
{
    constexpr int signalsBeforeTheFrame = 5;
    struct sigaction counting {};
    counting.sa_handler = countSignal;
    sigemptyset(&counting.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR1, &counting, &before), 0);
    const pid_t waiter = ::gettid();
    const pthread_t waiterThread = ::pthread_self();
    std::atomic<bool> waiting = true;
    std::thread interrupter([&] {
        for (int sent = 0; waiting; std::this_thread::sleep_for(1ms)) {
            if (!sleeps(waiter))
                continue;
            ::pthread_kill(waiterThread, SIGUSR1);
            if (++sent == signalsBeforeTheFrame)
                far->send({recordOf(dataFrame(0x310, {1}))});
        }
    });
    const uint32_t waited = PcanWaitForFrame(CanChannelUsb1, FrameWaitMicros);
    waiting = false;
    interrupter.join();
    ::sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(waited, CanStatusOk);
    EXPECT_GE(signalsHandled, signalsBeforeTheFrame);
    uint32_t last = CanStatusOk;
    EXPECT_EQ(readAll(last), std::vector<uint32_t>{0x310});
}

// The descriptors of the handed-over socket in this process, other than the
// one handed over: the layer's own copies.
std::vector<int> copiesOf(int handedOver)
{
    struct stat original {};
    EXPECT_EQ(::fstat(handedOver, &original), 0);
    std::vector<int> copies;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename());
        struct stat found {};
        if (descriptor != handedOver && ::fstat(descriptor, &found) == 0 && found.st_dev == original.st_dev &&
            found.st_ino == original.st_ino)
            copies.push_back(descriptor);
    }
    return copies;
}

// A program started from the control program does not inherit the socket the
// layer works on, whatever the descriptor it was handed.
TEST_F(SocketCanByHand, TheLayersDescriptorClosesOnExec)
{
    ASSERT_EQ(::fcntl(far->handedOver(), F_SETFD, 0), 0);
    ASSERT_EQ(initialize(StandInSetting), CanStatusOk);
    const std::vector<int> copies = copiesOf(far->handedOver());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(::fcntl(copies.front(), F_GETFD) & FD_CLOEXEC, 0);
}

} // namespace
} // namespace morvane::can::test
