/*
 * Translates what SocketCAN tells about a controller into adapter statuses. A running state is
 * updated from error frames through a table ordered by severity, and a starting state comes from
 * the controller state the kernel knows.
 */
#include "pcanbasic/socketcanbusstate.h"

#include "canbase/canstatus.h"

#include <algorithm>
#include <array>

namespace morvane::can {

namespace {

// One row matches when the frame has the error class and, unless controllerBits is 0, at least one
// of those bits.
struct ErrorReport {
    canid_t errorClass;
    uint8_t controllerBits; // data byte 1 of a controller error; 0: any
    uint32_t status;
};

// The most severe first: the first row that a frame matches gives its state.
constexpr std::array<ErrorReport, 5> Reports = {{
    {CAN_ERR_BUSOFF, 0, CanStatusBusOff},
    {CAN_ERR_CRTL, CAN_ERR_CRTL_RX_PASSIVE | CAN_ERR_CRTL_TX_PASSIVE, CanStatusBusHeavy},
    {CAN_ERR_CRTL, CAN_ERR_CRTL_RX_WARNING | CAN_ERR_CRTL_TX_WARNING, CanStatusBusLight},
    {CAN_ERR_CRTL, CAN_ERR_CRTL_ACTIVE, CanStatusOk},
    {CAN_ERR_RESTARTED, 0, CanStatusOk},
}};

constexpr uint8_t ControllerByte = 1;

bool reports(const ErrorReport& report, const can_frame& frame)
{
    // A frame too short to hold the byte counts as having no controller bits, so it matches no row
    // that asks for some.
    const uint8_t controller = frame.can_dlc > ControllerByte ? frame.data[ControllerByte] : 0;
    return (frame.can_id & report.errorClass) != 0 &&
           (report.controllerBits == 0 || (controller & report.controllerBits) != 0);
}

} // namespace

uint32_t busStateAfter(uint32_t state, const can_frame& errorFrame)
{
    // Order decides when several bits are set: receive warning together with transmit passive
    // matches the second row first and gives heavy, not light.
    const auto found =
        std::find_if(Reports.begin(), Reports.end(), [&](const ErrorReport& r) { return reports(r, errorFrame); });
    return found == Reports.end() ? state : found->status;
}

uint32_t busStateOfController(uint32_t controllerState)
{
    switch (controllerState) {
    case CAN_STATE_ERROR_WARNING:
        return CanStatusBusLight;
    case CAN_STATE_ERROR_PASSIVE:
        return CanStatusBusHeavy;
    case CAN_STATE_BUS_OFF:
        return CanStatusBusOff;
    // Error active lands here too, along with stopped, sleeping and unknown values.
    default:
        return CanStatusOk;
    }
}

} // namespace morvane::can
