/*
 * Builds request frames and interprets received ones without touching the bus. Reads of single
 * bytes go through ByteOf, which makes short frames harmless to decode, and a spectrum transfer is
 * assembled by passing its frames one by one to AppendBlockFrame. The caller keeps the buffer and
 * the received count between those calls, and the count must start at 0.
 */
#include "protocol/frames.h"

#include <algorithm>
#include <cstring>

namespace morvane {
namespace {

constexpr std::size_t FrameBytes = sizeof(TCANMessage::Data);

std::size_t LengthOf(const TCANMessage& frame)
{
    // Len comes with the frame and could exceed the data array, so it is capped before it bounds a
    // read or copy.
    return std::min<std::size_t>(frame.Len, FrameBytes);
}

uint8_t ByteOf(const TCANMessage& frame, std::size_t index)
{
    return index < LengthOf(frame) ? frame.Data[index] : 0;
}

BlockStep ReplyStep(const TCANMessage& frame)
{
    switch (ByteOf(frame, 0)) {
    case wire::ReplyState:
        return BlockStep::More;
    case wire::ReplyDataEnd:
        return BlockStep::End;
    default:
        return BlockStep::Fault;
    }
}

BlockStep AppendData(const TCANMessage& frame, TBlockBuffer& buffer, std::size_t& received)
{
    const std::size_t length = LengthOf(frame);
    // Compared with the space left, which cannot wrap as long as received never exceeds the buffer
    // size; this check preserves that.
    if (length > buffer.size() - received)
        return BlockStep::Fault;
    std::memcpy(buffer.data() + received, frame.Data, length);
    received += length;
    return BlockStep::More;
}

} // namespace

FrameClass ClassOf(const TCANMessage& frame)
{
    switch (frame.ID & wire::CanIdClassMask) {
    case wire::CanIdClassReply:
        return FrameClass::Reply;
    case wire::CanIdClassData:
        return FrameClass::Data;
    default:
        return FrameClass::Other;
    }
}

TCANMessage BuildRequest(uint8_t node, uint8_t command, const TReplyData& parameters, uint8_t parameterCount)
{
    const std::size_t count = std::min<std::size_t>(parameterCount, parameters.size());
    TCANMessage frame{};
    frame.ID = wire::CanIdRequest(node);
    // The command takes the first byte, so 3 parameters make a length of 4.
    frame.Len = static_cast<uint8_t>(count + 1);
    frame.Data[0] = command;
    std::copy_n(parameters.begin(), count, frame.Data + 1);
    return frame;
}

void UnpackReply(const TCANMessage& frame, uint8_t& replyCode, TReplyData& data)
{
    replyCode = ByteOf(frame, 0);
    // The reply code sits in byte 0, which shifts d1 to byte 1.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = ByteOf(frame, i + 1);
}

BlockStep AppendBlockFrame(const TCANMessage& frame, TBlockBuffer& buffer, std::size_t& received)
{
    switch (ClassOf(frame)) {
    case FrameClass::Data:
        return AppendData(frame, buffer, received);
    case FrameClass::Reply:
        return ReplyStep(frame);
    default:
        // Unrelated frames are passed over, so other traffic does not break off a transfer.
        return BlockStep::More;
    }
}

} // namespace morvane
