/*
 * Runs the channel operations along one path: call the adapter, keep the raw status in LastStatus,
 * return it mapped for that operation. Frames pass through the object's own records, so the
 * adapter never works on a caller's message directly.
 */
#include "can/canusbinterface.h"

#include "can/canstatusmap.h"
#include "can/pcanbinding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace morvane {

void CopyFrame(const TCANMessage& from, TCANMessage& to)
{
    const uint8_t length = std::min(from.Len, CanMaxDataBytes);
    to.ID = from.ID;
    to.MsgType = from.MsgType;
    to.Len = length;
    std::memcpy(to.Data, from.Data, length);
}

std::u16string VersionTextFromBuffer(const TCanVersionBuffer& buffer)
{
    // With no zero byte the whole buffer is taken. Each byte becomes one UTF-16 unit without any
    // decoding.
    const auto end = std::find(buffer.begin(), buffer.end(), uint8_t{0});
    return std::u16string(buffer.begin(), end);
}

uint32_t TCANUSBInterface::Init(uint16_t bitRate)
{
    // The adapter is given the member, not the argument, so a code that is not taken reuses the
    // last accepted one, or 0 if there was none.
    if (bitRate == CanBitRate1M || bitRate == CanBitRate500K)
        BitRate = bitRate;
    LastStatus = TPCANBasic::Initialize(Channel, BitRate);
    return MapCanStatus(CanOperation::Init, LastStatus);
}

uint32_t TCANUSBInterface::Uninit()
{
    LastStatus = TPCANBasic::Uninitialize(Channel);
    return MapCanStatus(CanOperation::Uninit, LastStatus);
}

uint32_t TCANUSBInterface::GetVersion(std::u16string& text)
{
    text = u"NOVERSION";
    TCanVersionBuffer buffer{};
    LastStatus =
        TPCANBasic::GetValue(Channel, CanParameterVersionText, buffer.data(), static_cast<uint32_t>(buffer.size()));
    const uint32_t result = MapCanStatus(CanOperation::GetVersion, LastStatus);
    if (result == 0)
        text = VersionTextFromBuffer(buffer);
    return result;
}

uint32_t TCANUSBInterface::GetStatus()
{
    LastStatus = TPCANBasic::GetStatus(Channel);
    return MapCanStatus(CanOperation::GetStatus, LastStatus);
}

uint32_t TCANUSBInterface::Read(TCANMessage& message)
{
    LastStatus = TPCANBasic::Read(Channel, ReadMessage);
    const uint32_t result = MapCanStatus(CanOperation::Read, LastStatus);
    if (result == 0)
        CopyFrame(ReadMessage, message);
    return result;
}

uint32_t TCANUSBInterface::Write(const TCANMessage& message)
{
    // The adapter call needs a record it may modify, and the caller's is const. Data bytes past
    // the length are left over from earlier frames.
    CopyFrame(message, WriteMessage);
    LastStatus = TPCANBasic::Write(Channel, WriteMessage);
    return MapCanStatus(CanOperation::Write, LastStatus);
}

void TCANUSBInterface::WaitForFrame(std::chrono::steady_clock::duration timeout)
{
    // Rounded up, so that a remainder of 300 ns asks for 1 microsecond and not for 0.
    const auto microseconds = std::chrono::ceil<std::chrono::microseconds>(timeout).count();
    // Limited before the cast: a negative wait would otherwise wrap round to a very long one.
    const auto limited = std::clamp<int64_t>(microseconds, 0, std::numeric_limits<uint32_t>::max());
    TPCANBasic::WaitForFrame(Channel, static_cast<uint32_t>(limited));
}

} // namespace morvane
