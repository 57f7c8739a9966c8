// Request/reply transactions, the bulk spectrum transfer and the bus probe.
#pragma once

#include "wire/wireformat.h"

#include <array>
#include <cstdint>

namespace morvane {

class TCANConnector;

enum TransferStatus : uint8_t {
    TransferDone = 0,
    TransferNoReply = 1,    // no frame within the reply time-out
    TransferWrongFrame = 2, // wrong class, unexpected bulk reply, or more data than fits
    TransferNotWritten = 3, // write failure or no adapter hardware
};

using TReplyData = std::array<uint8_t, 7>; // d1..d7
using TBlockBuffer = std::array<uint8_t, wire::SpectrumBytesMax>;
using TPresenceFlags = std::array<uint8_t, wire::LastNode + 1>; // indexed by node 1..15

// command: in the command code, out the reply code; data: in the parameters, out d1..d7.
void DeviceTransact(TCANConnector& connector, uint8_t node, uint8_t& command, TReplyData& data, uint8_t parameterCount,
                    uint8_t& status);
void DeviceReadBlock(TCANConnector& connector, uint8_t node, uint16_t& byteCount, TBlockBuffer& buffer,
                     uint8_t& status);
// Sets the flag of each instrument found; the number found, or -1 when a CAN error stopped the probe.
int32_t ScanNodes(TCANConnector& connector, TPresenceFlags& present);

} // namespace morvane
