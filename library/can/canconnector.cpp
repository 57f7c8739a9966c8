#include "canconnector.h"

#include "canusbinterface.h"
#include "connectortexts.h"
#include "languagemanager.h"

#include <algorithm>

namespace morvane {
namespace {

constexpr int32_t WaitMinimumMs = 10;
constexpr int32_t WaitMaximumMs = 4000;

const std::u16string NetNone = u"NO NET";
const std::u16string NetOpen = u"MorvaneCANUSB";
const std::u16string NetInvalid = u"NET INVALID";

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

void TCANConnector::Initialize()
{
    if (Connected == 1)
        Close();
    NetName = NetNone;
    BusStatus = -1;
    FunctionName = u"init()";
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
    FunctionName = u"versioninfo()";
    LastResult = static_cast<int32_t>(canInterface.GetVersion(VersionText));
    if (LastResult != 0) {
        StatusText = language.TextDriverLost;
        MarkInvalid();
        return false;
    }
    StatusText = VersionText;
    return true;
}

void TCANConnector::WaitForGoodBus()
{
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    if (BusStatus == 0)
        return;
    WaitLimit = MsToTime(InitWait);
    WaitStart = std::chrono::steady_clock::now();
    do {
        BusStatus = static_cast<int32_t>(canInterface.GetStatus());
        if (BusStatus == 0)
            return;
        WaitElapsed = std::chrono::steady_clock::now() - WaitStart;
    } while (WaitElapsed <= WaitLimit);
    // The channel stays initialised: the next Initialize sets it up again.
    StatusText = BusErrorText(language, static_cast<uint32_t>(BusStatus), WaitElapsed);
    MarkInvalid();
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
        FunctionName = u"init()";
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
    FunctionName = u"close()";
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
    FunctionName = u"read()";
    WaitLimit = MsToTime(ReadTimeout);
    WaitStart = std::chrono::steady_clock::now();
    int32_t result = ResultOk;
    for (;;) {
        LastResult = static_cast<int32_t>(canInterface.Read(message));
        if (LastResult == 0)
            break;
        WaitElapsed = std::chrono::steady_clock::now() - WaitStart;
        if (WaitElapsed > WaitLimit) {
            result = ResultTimeout;
            break;
        }
    }
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return result;
}

int32_t TCANConnector::Write(const TCANMessage& message)
{
    if (HwAvailable == 0)
        return ResultNoHardware;
    FunctionName = u"write()";
    LastResult = static_cast<int32_t>(canInterface.Write(message));
    BusStatus = static_cast<int32_t>(canInterface.GetStatus());
    return LastResult == 0 ? ResultOk : ResultFailed;
}

void TCANConnector::DiscardPending()
{
    if (HwAvailable == 0)
        return;
    TCANMessage dropped{};
    while (canInterface.Read(dropped) == 0) {
    }
}

} // namespace morvane
