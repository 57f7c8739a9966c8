#include "can/canconnector.h"

#include "can/canusbinterface.h"
#include "can/connectortexts.h"
#include "texts/languagemanager.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace morvane {
namespace {

constexpr int32_t WaitMinimumMs = 10;
constexpr int32_t WaitMaximumMs = 4000;

// How long a bad bus is left before it is asked again: soon enough that a bus
// coming good is taken at once, seldom enough to leave the processor free.
constexpr std::chrono::steady_clock::duration BusAskInterval = std::chrono::milliseconds(1);

constexpr std::u16string_view NetNone = u"NO NET";
constexpr std::u16string_view NetOpen = u"MorvaneCANUSB";
constexpr std::u16string_view NetInvalid = u"NET INVALID";

// The last CAN function started, for the diagnosis.
constexpr std::u16string_view FunctionInit = u"init()";
constexpr std::u16string_view FunctionVersion = u"versioninfo()";
constexpr std::u16string_view FunctionClose = u"close()";
constexpr std::u16string_view FunctionRead = u"read()";
constexpr std::u16string_view FunctionWrite = u"write()";

std::chrono::steady_clock::duration MsToTime(int32_t milliseconds)
{
    return std::chrono::milliseconds(milliseconds);
}

} // namespace

TCANConnector::TCANConnector(TCANUSBInterface& canInterface, TLanguageManager& language)
    : canInterface(canInterface), language(language)
{
    Initialize();
}

TCANConnector::~TCANConnector()
{
    if (Connected == 1)
        canInterface.Uninit();
}

void TCANConnector::SetInitWait(int32_t milliseconds)
{
    InitWait = std::clamp(milliseconds, WaitMinimumMs, WaitMaximumMs);
}

void TCANConnector::SetReadTimeout(int32_t milliseconds)
{
    ReadTimeout = std::clamp(milliseconds, WaitMinimumMs, WaitMaximumMs);
}

void TCANConnector::SetClock(TClock waitClock)
{
    clock = std::move(waitClock);
}

void TCANConnector::Initialize()
{
    if (Connected == 1)
        Close();
    NetName = NetNone;
    BusStatus = -1;
    FunctionName = FunctionInit;
    LastResult = static_cast<int32_t>(canInterface.Init(BitRate));
    HwAvailable = LastResult == 0 ? 1 : 0;
    if (HwAvailable == 0) {
        StatusText = InitFailureText(language, static_cast<uint32_t>(LastResult));
        MarkInvalid();
        return;
    }
    Connected = 1;
    NetName = NetOpen;
    if (ReadVersion())
        WaitForGoodBus();
}

bool TCANConnector::ReadVersion()
{
    FunctionName = FunctionVersion;
    LastResult = static_cast<int32_t>(canInterface.GetVersion(VersionText));
    if (LastResult != 0) {
        StatusText = language.TextDriverLost;
        MarkInvalid();
        return false;
    }
    StatusText = VersionText;
    return true;
}

// A bus found good by one more look once the limit has passed counts as good
// in time: it may have come good while this thread was held off the processor.
void TCANConnector::WaitForGoodBus()
{
    if (LooksGood())
        return;
    WaitLimit = MsToTime(InitWait);
    WaitStart = clock();
    while (!LooksGood()) {
        if (LimitPassed()) {
            if (LooksGood())
                return;
            // The channel stays initialised: the next Initialize sets it up again.
            StatusText = BusErrorText(language, static_cast<uint32_t>(BusStatus), WaitElapsed);
            MarkInvalid();
            return;
        }
        canInterface.WaitForFrame(std::min(BusAskInterval, WaitLimit - WaitElapsed));
    }
}

bool TCANConnector::LooksGood()
{
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return BusStatus == 0;
}

bool TCANConnector::LimitPassed()
{
    WaitElapsed = clock() - WaitStart;
    return WaitElapsed > WaitLimit;
}

void TCANConnector::MarkInvalid()
{
    HwAvailable = 0;
    Connected = 0;
    NetName = NetInvalid;
}

int32_t TCANConnector::EnsureReady()
{
    if (LastResult == 0 && BusStatus == 0)
        return ResultOk;
    Initialize();
    return LastResult == 0 && BusStatus == 0 ? ResultOk : ResultFailed;
}

int32_t TCANConnector::Connect()
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    int32_t result = ResultOk;
    if (Connected == 0) {
        FunctionName = FunctionInit;
        LastResult = static_cast<int32_t>(canInterface.Init(BitRate));
        const bool opened = LastResult == 0;
        Connected = opened ? 1 : 0;
        NetName = opened ? NetOpen : NetInvalid;
        result = opened ? ResultOk : ResultFailed;
    }
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return result;
}

int32_t TCANConnector::Close()
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    FunctionName = FunctionClose;
    LastResult = static_cast<int32_t>(canInterface.Uninit());
    const bool closed = LastResult == 0;
    if (closed)
        Connected = 0;
    NetName = closed ? NetNone : NetInvalid;
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return closed ? ResultOk : ResultFailed;
}

int32_t TCANConnector::CheckBus()
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return ResultOk;
}

int32_t TCANConnector::Read(TCANMessage& message)
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    FunctionName = FunctionRead;
    WaitLimit = MsToTime(ReadTimeout);
    WaitStart = clock();
    const int32_t result = ReadBeforeLimit(message) ? ResultOk : ResultTimeout;
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return result;
}

// A frame found by one more look once the limit has passed counts as received
// in time: it may have waited in the queue while this thread was held off the
// processor.
bool TCANConnector::ReadBeforeLimit(TCANMessage& message)
{
    while (!TryRead(message)) {
        if (LimitPassed())
            return TryRead(message);
        canInterface.WaitForFrame(WaitLimit - WaitElapsed);
    }
    return true;
}

bool TCANConnector::TryRead(TCANMessage& message)
{
    LastResult = static_cast<int32_t>(canInterface.Read(message));
    return LastResult == 0;
}

int32_t TCANConnector::Write(const TCANMessage& message)
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    FunctionName = FunctionWrite;
    LastResult = static_cast<int32_t>(canInterface.Write(message));
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return LastResult == 0 ? ResultOk : ResultFailed;
}

void TCANConnector::DiscardPending()
{
    if (HwAvailable == 0)
        return;
    TCANMessage dropped{};
    while (canInterface.Read(dropped) == 0) {}
}

} // namespace morvane
