// How the bytes of the instruments' replies land in the records, and the
// start time as the run command carries it. Plain functions, no bus.
#pragma once

#include "devices/datetime.h"
#include "morvane_records.h"
#include "protocol/protocol.h"

#include <array>
#include <cstdint>

namespace morvane {

// Positions in the reply data d1..d7 (index 0 is d1).
namespace reply {
constexpr std::size_t Group = 0;
constexpr std::size_t DeviceType = 1;
constexpr std::size_t SerialLow = 2;
constexpr std::size_t SerialHigh = 3;
constexpr std::size_t DeviceConfig = 0;
constexpr std::size_t OffsetLow = 1;
constexpr std::size_t OffsetHigh = 2;
constexpr std::size_t StatusFlags = 3;
// A start time, in a start-time reply and in the run command alike.
constexpr std::size_t TimeSecond = 0;
constexpr std::size_t TimeMinute = 1;
constexpr std::size_t TimeHour = 2;
constexpr std::size_t TimeDay = 3;
constexpr std::size_t TimeMonth = 4;
constexpr std::size_t TimeYearCode = 5;
constexpr std::size_t TimeBytes = 6;
} // namespace reply

struct TTimes {
    uint32_t Preset = 0;
    uint32_t Elapsed = 0; // seconds of the current or last run
};

void ApplyIdentify(TDeviceDescription& description, const TReplyData& identifyReply);
void ApplyStatusFlags(TDeviceState& state, const TReplyData& stateReply);
// Resolution, delay, width, offset and auto mode; the preset time is not in a state reply.
void ApplyDeviceConfig(TDeviceSetup& setup, const TReplyData& stateReply);
void ApplyStartTime(TDeviceState& state, const TReplyData& startTimeReply);
TTimes DecodeTimes(const TReplyData& timesReply);

uint16_t YearFromCode(uint8_t code);
uint8_t YearCode(uint16_t year);
std::array<uint8_t, reply::TimeBytes> RunParameters(const TDateTimeFields& start);

} // namespace morvane
