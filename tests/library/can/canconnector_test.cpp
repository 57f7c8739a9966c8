/*
 * Takes a connector through opening, reading, writing, closing and initialising again on a
 * simulated bus, and checks both the returned result and the public fields left behind. The
 * fixture has already built the connector and opened its channel, so a test starts from good
 * values, switches a fault on at the bus and calls Initialize or a single operation. FunctionName
 * and LastResult tell which adapter call was recorded last and with what code, and the tests use
 * them to prove that a call was made or left out. BusStatus is kept apart from LastResult, because
 * a call can succeed on a bad bus.
 */
#include "can/connectortexts.h"
#include "library/can/simbusfixture.h"

#include <chrono>
#include <cstring>

namespace morvane {
namespace {

using namespace std::chrono_literals;

// No field is zero and the length is far above eight, so a record that was cleared or partly
// filled no longer matches.
TCANMessage Pattern()
{
    return TCANMessage{0x7AB, 0x5A, 0xA5, {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7}};
}

// Compares the whole record, including data bytes beyond Len that a comparison by length would
// pass over.
bool SameBytes(const TCANMessage& a, const TCANMessage& b)
{
    return std::memcmp(&a, &b, sizeof(TCANMessage)) == 0;
}

// The identifier is 0x200 plus 16 times the node, so node 1 is asked at 0x210 and node 2 at 0x220.
// The single data byte 3 is answered by a frame whose first byte is 6.
TCANMessage IdentifyRequest(uint8_t node)
{
    return TCANMessage{0x200u + 16u * node, 0, 1, {3}};
}

TEST(CanConnectorTimes, ClampedToTenToFourThousand)
{
    // Both limits are kept as given, and the values just outside them move to the nearest one; a
    // negative wait ends at 10 as well.
    const struct {
        int32_t given;
        int32_t stored;
    } cases[] = {{5, 10}, {-5, 10}, {10, 10}, {200, 200}, {4000, 4000}, {4001, 4000}};
    TCANUSBInterface canInterface;
    TLanguageManager language;
    // Has to be set before the connector is built, because building it already opens the channel.
    setenv("MORVANE_CAN", "sim", 1);
    TCANConnector connector(canInterface, language);
    for (const auto& c : cases) {
        connector.SetInitWait(c.given);
        connector.SetReadTimeout(c.given);
        EXPECT_EQ(connector.InitWait, c.stored) << c.given;
        EXPECT_EQ(connector.ReadTimeout, c.stored) << c.given;
    }
}

using CanConnector = SimulatedBusTest;

TEST_F(CanConnector, CreationOpensTheChannelAndReadsTheVersion)
{
    EXPECT_EQ(connector->HwAvailable, 1);
    EXPECT_EQ(connector->Connected, 1);
    EXPECT_EQ(connector->NetName, u"MorvaneCANUSB");
    // Reading the version is the last call recorded by an initialisation, after init(), so this
    // name stands for a complete run.
    EXPECT_EQ(connector->FunctionName, u"versioninfo()");
    EXPECT_EQ(connector->LastResult, 0);
    EXPECT_EQ(connector->BusStatus, 0);
    EXPECT_EQ(connector->DriverName, u"PCAN_USB.SYS");
    EXPECT_EQ(connector->BitRate, 0x001C);
    EXPECT_NE(connector->VersionText, u"NOVERSION");
    EXPECT_FALSE(connector->VersionText.empty());
    EXPECT_EQ(connector->StatusText, connector->VersionText);
}

TEST_F(CanConnector, ReadWithoutAFrameTimesOutAndLeavesTheMessage)
{
    TCANMessage message = Pattern();
    // The connector still waits on real time here; only HoldOffAtFirstLook moves its waits onto
    // the bus's clock. The test can therefore measure the 10 ms from outside.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connector->Read(message), TCANConnector::ResultTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 10ms);
    EXPECT_GT(connector->WaitElapsed, connector->WaitLimit);
    EXPECT_EQ(connector->WaitLimit, 10ms);
    EXPECT_EQ(connector->FunctionName, u"read()");
    // The code for an empty receive queue stays in LastResult, while the caller gets
    // ResultTimeout.
    EXPECT_EQ(connector->LastResult, 0x20);
    EXPECT_EQ(connector->BusStatus, 0);
    EXPECT_TRUE(SameBytes(message, Pattern()));
}

// The reading thread is held off the processor while node 1 answers: the
// reply is there when it looks again, before or after its limit.
TEST_F(CanConnector, AReplyThatCameWhileTheReaderWasHeldOffIsTaken)
{
    // The limit is 10 ms, so the clock jumps once to a point inside the wait and once to a point
    // beyond it.
    const struct {
        std::chrono::milliseconds heldOff;
        bool pastTheLimit;
    } cases[] = {{5ms, false}, {15ms, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldOff.count());
        // Installs a new clock with its count of looks back at zero, so the second case is held
        // off in the same way as the first.
        HoldOffAtFirstLook(c.heldOff, [this] { AnswerIdentify(1); });
        TCANMessage reply = Pattern();
        // In the 15 ms case the time is already up when the reader wakes. Read must look at the
        // queue once more before it gives up, or the waiting reply would be lost to a timeout.
        EXPECT_EQ(connector->Read(reply), TCANConnector::ResultOk);
        EXPECT_EQ(reply.Data[0], 6);
        EXPECT_EQ(connector->WaitElapsed > connector->WaitLimit, c.pastTheLimit);
        EXPECT_EQ(connector->LastResult, 0);
        EXPECT_EQ(connector->FunctionName, u"read()");
        EXPECT_EQ(connector->BusStatus, 0);
    }
}

TEST_F(CanConnector, WriteAndReadOneExchange)
{
    EXPECT_EQ(connector->Write(IdentifyRequest(1)), TCANConnector::ResultOk);
    EXPECT_EQ(connector->FunctionName, u"write()");
    TCANMessage reply = Pattern();
    EXPECT_EQ(connector->Read(reply), TCANConnector::ResultOk);
    EXPECT_EQ(reply.Data[0], 6);
    EXPECT_EQ(connector->LastResult, 0);
}

TEST_F(CanConnector, FailingWriteIsAFailure)
{
    bus->setWriteFails(true);
    // 0x9996 is also what other unlisted write statuses map to, so the code alone does not tell
    // why a write failed.
    EXPECT_EQ(connector->Write(IdentifyRequest(1)), TCANConnector::ResultFailed);
    EXPECT_EQ(connector->FunctionName, u"write()");
    EXPECT_EQ(connector->LastResult, 0x9996); // the adapter's "transmit queue full"
}

TEST_F(CanConnector, MissingAdapterLeavesNoNet)
{
    bus->setAdapterMissing(true);
    // The channel was open until now, so each field below held a good value that the failed run
    // has to replace.
    connector->Initialize();
    EXPECT_EQ(connector->HwAvailable, 0);
    EXPECT_EQ(connector->Connected, 0);
    EXPECT_EQ(connector->NetName, u"NET INVALID");
    EXPECT_EQ(connector->BusStatus, -1);
    EXPECT_EQ(connector->LastResult, 0x1400);
    EXPECT_EQ(connector->StatusText, u"PCAN Hardware not located");
    EXPECT_EQ(connector->FunctionName, u"init()");
}

TEST_F(CanConnector, DriverThatGivesNoVersionLeavesNoNet)
{
    bus->setVersionFails(true);
    connector->Initialize();
    EXPECT_EQ(connector->HwAvailable, 0);
    EXPECT_EQ(connector->Connected, 0);
    EXPECT_EQ(connector->NetName, u"NET INVALID");
    // Creation had left 0 here. The -1 shows that a run which ends at the version does not keep
    // the bus state of the run before.
    EXPECT_EQ(connector->BusStatus, -1);
    EXPECT_EQ(connector->LastResult, 0x8000);
    EXPECT_EQ(connector->StatusText, u"PCAN Driver lost");
    EXPECT_EQ(connector->FunctionName, u"versioninfo()");
}

TEST_F(CanConnector, WithoutAdapterEveryOperationRefusesAndChangesNothing)
{
    bus->setAdapterMissing(true);
    connector->Initialize();
    TCANMessage message = Pattern();
    // Connect is among the refusing calls: once the hardware is marked as absent, it does not try
    // to open the channel by itself.
    const int32_t results[] = {connector->Read(message), connector->Write(message), connector->Connect(),
                               connector->Close(), connector->CheckBus()};
    for (int32_t result : results)
        EXPECT_EQ(result, TCANConnector::ResultNoHardware);
    // These are still the values of the failed Initialize, so the refused calls returned without
    // recording a function or a result.
    EXPECT_EQ(connector->FunctionName, u"init()");
    EXPECT_EQ(connector->BusStatus, -1);
    EXPECT_EQ(connector->LastResult, 0x1400);
    EXPECT_TRUE(SameBytes(message, Pattern()));
}

TEST_F(CanConnector, BusThatStaysBadEndsTheInitWait)
{
    bus->setBusStatus(0x10);
    connector->Initialize();
    EXPECT_EQ(connector->HwAvailable, 0);
    EXPECT_EQ(connector->Connected, 0);
    EXPECT_EQ(connector->NetName, u"NET INVALID");
    EXPECT_EQ(connector->BusStatus, 0x10);
    // The adapter calls themselves succeeded. The bus state alone makes the initialisation fail,
    // and it is found in BusStatus, not here.
    EXPECT_EQ(connector->LastResult, 0);
    EXPECT_GT(connector->WaitElapsed, connector->WaitLimit);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The time that follows differs from run to run and is checked next, by building the text
    // again from the measured wait.
    EXPECT_EQ(connector->StatusText.rfind(u"ERROR on PCAN Bus: 0010H \r\nhh:mm:sec:msec=", 0), 0u);
    EXPECT_EQ(connector->StatusText, BusErrorText(language, 0x10, connector->WaitElapsed));
    EXPECT_EQ(connector->Connect(), TCANConnector::ResultNoHardware);
    // EnsureReady reports a plain failure where Connect reports missing hardware.
    EXPECT_EQ(connector->EnsureReady(), TCANConnector::ResultFailed);
}

TEST_F(CanConnector, ABusThatCameGoodWhileTheInitialisationWasHeldOffIsGood)
{
    bus->setBusStatus(0x10);
    // The clock jumps 20 ms past the start of a 10 ms wait while the bus turns good. Initialize
    // must therefore ask for the bus state again after its limit, or it would report the old 0x10.
    HoldOffAtFirstLook(20ms, [this] { bus->setBusStatus(0); });
    connector->Initialize();
    EXPECT_GT(connector->WaitElapsed, connector->WaitLimit);
    EXPECT_EQ(connector->HwAvailable, 1);
    EXPECT_EQ(connector->Connected, 1);
    EXPECT_EQ(connector->NetName, u"MorvaneCANUSB");
    EXPECT_EQ(connector->BusStatus, 0);
    EXPECT_EQ(connector->StatusText, connector->VersionText);
}

TEST_F(CanConnector, StatusTextKeepsTheLanguageItWasBuiltIn)
{
    bus->setAdapterMissing(true);
    connector->Initialize();
    // The text is built during Initialize and stored, so changing the language has no effect on it
    // until the next run.
    language.SelectLanguage(0);
    EXPECT_EQ(connector->StatusText, u"PCAN Hardware not located");
    connector->Initialize();
    EXPECT_EQ(connector->StatusText, u"PCAN Hardware nicht gefunden");
}

TEST_F(CanConnector, ConnectOnAnOpenChannelDoesNotInitialise)
{
    EXPECT_EQ(connector->Connect(), TCANConnector::ResultOk);
    // Opening the channel would have left init() here, so the unchanged name proves that Connect
    // made no such call.
    EXPECT_EQ(connector->FunctionName, u"versioninfo()");
    EXPECT_EQ(connector->Connected, 1);
}

TEST_F(CanConnector, CloseThenConnectReopens)
{
    EXPECT_EQ(connector->Close(), TCANConnector::ResultOk);
    EXPECT_EQ(connector->Connected, 0);
    // Closing gives up the channel but not the hardware, and this is what allows the following
    // Connect to open it again instead of refusing.
    EXPECT_EQ(connector->HwAvailable, 1);
    EXPECT_EQ(connector->NetName, u"NO NET");
    EXPECT_EQ(connector->FunctionName, u"close()");

    EXPECT_EQ(connector->Connect(), TCANConnector::ResultOk);
    EXPECT_EQ(connector->Connected, 1);
    EXPECT_EQ(connector->NetName, u"MorvaneCANUSB");
    // Reopening ends at init(), whereas a full Initialize goes on to versioninfo().
    EXPECT_EQ(connector->FunctionName, u"init()");
    EXPECT_EQ(connector->BusStatus, 0);
}

TEST_F(CanConnector, FailedCloseStaysOpen)
{
    // Test and connector work on the same channel, so Close now meets one that is no longer
    // initialised, which maps to 0x2000. Connected keeps its 1, although the net name turns
    // invalid.
    canInterface.Uninit(); // released behind the connector's back
    EXPECT_EQ(connector->Close(), TCANConnector::ResultFailed);
    EXPECT_EQ(connector->Connected, 1);
    EXPECT_EQ(connector->NetName, u"NET INVALID");
    EXPECT_EQ(connector->LastResult, 0x2000);
    EXPECT_EQ(connector->FunctionName, u"close()");
}

TEST_F(CanConnector, DestructorReleasesOnlyAConnectedChannel)
{
    const uint32_t released = 0x2000; // what a call on an uninitialised channel maps to
    connector.reset();
    EXPECT_EQ(canInterface.GetStatus(), released);

    connector = std::make_unique<TCANConnector>(canInterface, language);
    // The bad bus leaves the channel open at the driver but Connected at 0. The destructor goes by
    // Connected, so the status call afterwards still reaches the channel and returns 0x8 instead
    // of 0x2000.
    bus->setBusStatus(0x8);
    connector->Initialize();
    ASSERT_EQ(connector->Connected, 0);
    connector.reset();
    EXPECT_EQ(canInterface.GetStatus(), 0x8u);
}

TEST_F(CanConnector, EnsureReadyInitialisesOnlyAfterAFailure)
{
    ASSERT_EQ(connector->Write(IdentifyRequest(1)), TCANConnector::ResultOk);
    EXPECT_EQ(connector->EnsureReady(), TCANConnector::ResultOk);
    EXPECT_EQ(connector->FunctionName, u"write()");

    // The write left a reply waiting. With it dropped, the Read times out, and that counts as a
    // failure for EnsureReady, which then runs a full initialisation.
    connector->DiscardPending();
    TCANMessage message{};
    connector->Read(message);
    EXPECT_EQ(connector->EnsureReady(), TCANConnector::ResultOk);
    EXPECT_EQ(connector->FunctionName, u"versioninfo()");
    EXPECT_EQ(connector->LastResult, 0);
}

TEST_F(CanConnector, CheckBusRefreshesTheBusStatus)
{
    bus->setBusStatus(0x8);
    // The result says only that the bus could be asked; a bad state still gives ResultOk and has
    // to be read from BusStatus.
    EXPECT_EQ(connector->CheckBus(), TCANConnector::ResultOk);
    EXPECT_EQ(connector->BusStatus, 0x8);
}

TEST_F(CanConnector, DiscardPendingDropsWaitingFramesOnly)
{
    ASSERT_EQ(connector->Write(IdentifyRequest(1)), TCANConnector::ResultOk);
    ASSERT_EQ(connector->Write(IdentifyRequest(2)), TCANConnector::ResultOk);
    // Two replies are waiting, so dropping just one would let the Read below succeed. Emptying the
    // queue is not recorded: the last function stays write() and the last result 0.
    connector->DiscardPending();
    EXPECT_EQ(connector->FunctionName, u"write()");
    EXPECT_EQ(connector->LastResult, 0);

    TCANMessage message = Pattern();
    EXPECT_EQ(connector->Read(message), TCANConnector::ResultTimeout);
    EXPECT_TRUE(SameBytes(message, Pattern()));
}

} // namespace
} // namespace morvane
