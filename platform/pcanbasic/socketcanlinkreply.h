// The reading of the kernel's reply to RTM_GETLINK for a CAN interface, apart
// from the socket it comes on: plain bytes in, the controller's state out.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace morvane::can {

// The controller's state (enum can_state of linux/can/netlink.h) in the
// kernel's reply to RTM_GETLINK. Empty when the reply holds none: an error
// reply, an interface of another kind than "can", a reply without the state,
// or one cut short. Reads no byte beyond the message's own length, and needs
// no alignment of the bytes.
std::optional<uint32_t> controllerStateIn(std::span<const uint8_t> reply);

} // namespace morvane::can
