// Conversion between the adapter's message record and a SocketCAN frame.
#pragma once

#include "pcanbasic/pcanbasic.h"

#include <linux/can.h>

#include <optional>

namespace morvane::can {

// Always a standard frame; at most 8 data bytes.
can_frame toSocketCan(const TCANMessage& message);
// Empty for extended, remote and error frames, which the library never uses.
std::optional<TCANMessage> fromSocketCan(const can_frame& frame);

} // namespace morvane::can
