// The instruments' CAN protocol, written down once for the library and the
// simulated instruments alike.
//
//   frame      identifier                    data
//   request    0x200 + 16 x node (0x210..)   [0] command, [1..] parameters
//   reply      (id & 0x600) == 0x200         [0] reply code, [1..7] d1..d7
//   bulk data  (id & 0x600) == 0x400         all payload (spectrum bytes)
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvane::wire {

constexpr uint32_t CanIdRequestBase = 0x200;
constexpr uint32_t CanIdNodeStep = 16;
constexpr uint32_t CanIdClassMask = 0x600;
constexpr uint32_t CanIdClassReply = 0x200;
constexpr uint32_t CanIdClassData = 0x400;

constexpr uint32_t CanIdRequest(uint8_t node)
{
    return CanIdRequestBase + CanIdNodeStep * node;
}

constexpr uint8_t FirstNode = 1;
constexpr uint8_t LastNode = 15;

enum Command : uint8_t {
    CmdIdentify = 3,
    CmdClear = 16,
    CmdRun = 20,  // second, minute, hour, day, month, year code
    CmdStop = 22, // DeviceConfig
    CmdReadState = 24,
    CmdSetConfig = 32, // DeviceConfig, offset low, offset high
    CmdReadStartTime = 34,
    CmdSetPreset = 36, // preset seconds, 24 bits, high byte first
    CmdClearPreset = 38,
    CmdReadTimes = 40,
    CmdReadSpectrum = 50,
};

enum Reply : uint8_t {
    ReplyAck = 2,
    ReplyNoData = 4,
    ReplyIdentify = 6,   // group, device type, serial low, serial high
    ReplyState = 8,      // DeviceConfig, offset low, offset high, StatusFlags
    ReplyStartTime = 10, // second, minute, hour, day, month, year code
    ReplyTimes = 12,     // preset (24 bits), elapsed (24 bits), high bytes first
    ReplyDataEnd = 18,
};

constexpr uint8_t SeriesGroup = 16;

// StatusFlags
constexpr uint8_t FlagRunning = 0x01;
constexpr uint8_t FlagBatteryLow = 0x02;
constexpr uint8_t FlagDataValid = 0x04;
constexpr uint8_t FlagOverflow = 0x08;
constexpr uint8_t FlagPresetSet = 0x10;
constexpr uint8_t BusyMask = FlagRunning | FlagBatteryLow | FlagOverflow;

// DeviceConfig: resolution bits 0-3, delay code - 1 in bits 4-5, width code in bits 6-7
constexpr uint8_t ConfigResolutionMask = 0x0F;
constexpr uint8_t ConfigDelayShift = 4;
constexpr uint8_t ConfigDelayMask = 0x30;
constexpr uint8_t ConfigWidthShift = 6;
constexpr uint8_t WidthCode8 = 0;
constexpr uint8_t WidthCode16 = 1;
constexpr uint8_t WidthCode32 = 3;
constexpr uint8_t ConfigWideKindBit = 0x80; // set on instruments with 32-bit counts

// Year code: years before 2000 as year - 1900, from 2000 on as year - 2000;
// read back as 1900 + code for codes 98 and above.
constexpr uint8_t YearCodeFirst1900s = 98;

constexpr uint32_t MaxPresetSeconds = 0xFFFFFF;
constexpr std::size_t SpectrumBytesMax = 16384; // 4096 channels of 4 bytes

} // namespace morvane::wire
