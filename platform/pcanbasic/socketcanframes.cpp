/*
 * Copies identifier, length and data from one record type to the other, with the length cut to
 * CanMaxDataBytes both ways.
 */
#include "pcanbasic/socketcanframes.h"

#include <algorithm>

namespace morvane::can {

can_frame toSocketCan(const TCANMessage& message)
{
    can_frame frame{};
    frame.can_id = message.ID & CAN_SFF_MASK;
    frame.can_dlc = std::min(message.Len, CanMaxDataBytes);
    std::copy_n(message.Data, frame.can_dlc, frame.data);
    return frame;
}

std::optional<TCANMessage> fromSocketCan(const can_frame& frame)
{
    // Tested before the mask below drops these flags, or an extended frame would pass for a
    // standard one.
    if (frame.can_id & (CAN_EFF_FLAG | CAN_RTR_FLAG | CAN_ERR_FLAG))
        return std::nullopt;
    TCANMessage message{};
    message.ID = frame.can_id & CAN_SFF_MASK;
    message.Len = std::min(frame.can_dlc, CanMaxDataBytes);
    std::copy_n(frame.data, message.Len, message.Data);
    return message;
}

} // namespace morvane::can
