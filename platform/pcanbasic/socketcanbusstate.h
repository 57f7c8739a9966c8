// The bus state that SocketCAN's error frames report, as an adapter status.
#pragma once

#include <linux/can.h>
#include <linux/can/error.h>
#include <linux/can/netlink.h>

#include <cstdint>

namespace morvane::can {

// The error classes a socket asks for: the ones that change the bus state.
constexpr can_err_mask_t BusStateErrors = CAN_ERR_CRTL | CAN_ERR_BUSOFF | CAN_ERR_RESTARTED;

// The state after an error frame: bus off; heavy once the controller is error
// passive; light once it reached the warning level; good again after a
// restart or back at error active. A frame that reports none of these, such as
// a receive overflow, leaves the state as it was.
uint32_t busStateAfter(uint32_t state, const can_frame& errorFrame);

// The bus state of a controller in the given state (enum can_state), as its
// error frames would have reported it. A stopped or sleeping controller, or a
// state this layer does not know, reads as good: an interface that is down
// reads as bus off by its flags, and comes up error active.
uint32_t busStateOfController(uint32_t controllerState);

} // namespace morvane::can
