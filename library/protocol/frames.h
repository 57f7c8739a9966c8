// Building and reading the protocol's frames, apart from any bus, so that
// every frame a bus could deliver can be tried on its own.
#pragma once

#include "pcanbasic/pcanbasic.h"
#include "protocol/protocol.h"

#include <cstddef>
#include <cstdint>

namespace morvane {

enum class FrameClass : uint8_t { Reply, Data, Other };

// Only the identifier tells a frame's class; the node in it is not looked at.
FrameClass ClassOf(const TCANMessage& frame);
// More than 7 parameters are cut to 7, all a frame holds after its command.
TCANMessage BuildRequest(uint8_t node, uint8_t command, const TReplyData& parameters, uint8_t parameterCount);
// Reply code and d1..d7; bytes the frame did not carry read as 0.
void UnpackReply(const TCANMessage& frame, uint8_t& replyCode, TReplyData& data);

enum class BlockStep : uint8_t { More, End, Fault };

// One frame of a spectrum transfer: bulk data is appended at received, a state
// reply is skipped, the end reply ends the transfer. Any other reply, or data
// that would not fit the buffer, is a fault and nothing is appended.
BlockStep AppendBlockFrame(const TCANMessage& frame, TBlockBuffer& buffer, std::size_t& received);

} // namespace morvane
