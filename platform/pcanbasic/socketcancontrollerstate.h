// The state a CAN interface's controller is in, as the kernel reports it
// through rtnetlink: what a socket opened on the interface cannot learn from
// its error frames, which tell only of the changes after it was opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane::can {

// The kernel's whole reply to RTM_GETLINK for the interface; empty when the
// interface is missing or the kernel gives no answer.
std::vector<uint8_t> linkReplyOf(const std::string& interfaceName);

// Asks the kernel; empty when the interface is missing, has no CAN
// controller, or the kernel gives no answer.
std::optional<uint32_t> controllerStateOf(const std::string& interfaceName);

} // namespace morvane::can
