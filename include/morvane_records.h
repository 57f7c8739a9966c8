// Records that cross the boundary between MorvaneAPI32 and its callers.
// Packed and little-endian, so that their bytes are the same on both sides.
#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the records are little-endian");

#pragma pack(push, 1)

struct TDeviceDescription {
    uint8_t Group;      // 16 for the instruments of this series
    uint8_t DeviceType; // model index 0 to 5; 255 while never read
    uint16_t SerialNumber;
};

struct TDeviceState {
    uint8_t Running;
    uint8_t DataValid;
    uint8_t Overflow;
    uint8_t BatteryLow;
    uint16_t StartYear;
    uint16_t StartMonth;
    uint16_t StartDay;
    uint16_t StartHour;
    uint16_t StartMinute;
    uint16_t StartSecond;
    uint32_t RecordingTime; // seconds
};

struct TDeviceSetup {
    uint8_t Resolution;   // bits, 8 to 12
    uint8_t DelayTime;    // delay code 1 to 4
    uint8_t ChannelWidth; // 8, 16 or 32 bits per channel
    uint16_t Offset;      // first channel of the transferred window
    uint8_t AutoMode;     // 1 when a preset time ends the measurement
    uint32_t PresetTime;  // seconds, below 16777216
};

// Resolutions in bits that an instrument knows: 256 to 4096 channels.
constexpr uint8_t FirstResolution = 8;
constexpr uint8_t LastResolution = 12;

constexpr int MaxChannels = 4096;

struct TSpectrumBuffer {
    uint16_t ChannelCount;
    int32_t Counts[MaxChannels]; // -1 outside the instrument's window
};

#pragma pack(pop)

// Element 0 is the count, elements 1 to count the present nodes.
struct TNodeList {
    int32_t Items[16];
};

static_assert(sizeof(TDeviceDescription) == 4);
static_assert(sizeof(TDeviceState) == 20);
static_assert(sizeof(TDeviceSetup) == 10);
static_assert(sizeof(TSpectrumBuffer) == 16386);
static_assert(sizeof(TNodeList) == 64);
