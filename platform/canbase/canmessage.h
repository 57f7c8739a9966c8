// One standard CAN frame as our CAN layer reads and writes it. The layer and
// the simulated bus both stand on this record, so neither includes the other.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct TCANMessage {
    uint32_t ID;     // 11-bit identifier
    uint8_t MsgType; // 0 = standard frame
    uint8_t Len;     // valid data bytes, 0 to 8
    uint8_t Data[8];
};
#pragma pack(pop)
static_assert(sizeof(TCANMessage) == 14);
constexpr uint8_t CanMaxDataBytes = 8;
