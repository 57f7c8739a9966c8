// The CAN adapter: its state and diagnosis, its control and the bus timing.
#include "MorvaneAPI32.h"

#include "api/libraryowner.h"
#include "api/textbuffers.h"

using namespace morvane;

namespace {

// Each export reads or drives the one connector that Library() owns. The plain getters hand out
// what its fields hold at that moment, while the check, init, connect and close exports make it
// act first. Most outcomes are turned into 0 or a negative code here.
constexpr int32_t ApiOk = 0;
constexpr int32_t ApiFailed = -1;
constexpr int32_t CloseFailed = -999;
constexpr int32_t NegativeTime = -2;

// Turns a flag round for callers that test for 0: a flag of 1 gives 0, a cleared flag gives -1.
int32_t OkWhenSet(uint8_t value)
{
    return value != 0 ? ApiOk : ApiFailed;
}

TCANConnector& Connector()
{
    return Library().Connector;
}

// A negative time is refused and changes nothing; the connector clamps the rest.
int32_t SetTime(int32_t milliseconds, void (TCANConnector::*set)(int32_t))
{
    if (milliseconds < 0) {
        return NegativeTime;
    }
    (Connector().*set)(milliseconds);
    return ApiOk;
}

} // namespace

const char16_t* MorvaneGetCANNetName()
{
    return ReturnText(Connector().NetName);
}

const char16_t* MorvaneGetCANDriverName()
{
    return ReturnText(Connector().DriverName);
}

const char16_t* MorvaneCANUSBVersion()
{
    return ReturnVersionText(Connector().StatusText);
}

int32_t MorvaneCANUSBHwAvailable()
{
    return OkWhenSet(Connector().HwAvailable);
}

int32_t MorvaneCANUSBIsConnected()
{
    return OkWhenSet(Connector().Connected);
}

uint16_t MorvaneGetCANBaudrate()
{
    return Connector().BitRate;
}

int32_t MorvaneGetCANBusState()
{
    return Connector().BusStatus;
}

int32_t MorvaneCheckCANBusState()
{
    // CheckBus runs first, so the status returned is the one held after the check;
    // MorvaneGetCANBusState returns the field without checking.
    return Connector().CheckBus() == TCANConnector::ResultOk ? Connector().BusStatus : ApiFailed;
}

int32_t MorvaneGetCANResult()
{
    return Connector().LastResult;
}

const char16_t* MorvaneGetCANFunction()
{
    return ReturnText(Connector().FunctionName);
}

int32_t MorvaneCANUSBInit()
{
    Connector().Initialize();
    // The outcome is taken from LastResult, so it must be read after Initialize.
    return Connector().LastResult == 0 ? ApiOk : ApiFailed;
}

int32_t MorvaneCANUSBConnect()
{
    // The connector's own code goes out unchanged, unlike those of init and close.
    return Connector().Connect();
}

int32_t MorvaneCANUSBClose()
{
    return Connector().Close() == TCANConnector::ResultOk ? 0 : CloseFailed;
}

int32_t MorvaneSetCanBusInitWS(int32_t milliseconds)
{
    return SetTime(milliseconds, &TCANConnector::SetInitWait);
}

int32_t MorvaneGetCanBusInitWS()
{
    // May differ from the time last set, because the connector clamps it.
    return Connector().InitWait;
}

int32_t MorvaneSetCanBusReadTO(int32_t milliseconds)
{
    return SetTime(milliseconds, &TCANConnector::SetReadTimeout);
}

int32_t MorvaneGetCanBusReadTO()
{
    return Connector().ReadTimeout;
}
