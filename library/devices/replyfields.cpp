/*
 * Translates between the byte layout of the instruments' messages and the fields of the records.
 * The Apply functions each overwrite only the fields their reply carries, so a full picture of a
 * device takes several replies. Sixteen-bit values arrive low byte first, but 24-bit times arrive
 * high byte first, which is why they have separate helpers.
 */
#include "devices/replyfields.h"

namespace morvane {

namespace {

constexpr uint16_t Century19 = 1900;
constexpr uint16_t Century20 = 2000;

uint8_t Flag(const TReplyData& stateReply, uint8_t flag)
{
    return (stateReply[reply::StatusFlags] & flag) != 0 ? 1 : 0;
}

uint16_t Word(uint8_t low, uint8_t high)
{
    // Low 0x34 and high 0x12 give 52 + 256 * 18 = 4660.
    return static_cast<uint16_t>(low + 256 * high);
}

uint32_t Bits24(const TReplyData& data, std::size_t first)
{
    // Bytes 1, 2, 3 give 65536 + 512 + 3 = 66051; the caller must leave two more bytes after
    // first.
    return data[first] * 65536U + data[first + 1] * 256U + data[first + 2];
}

} // namespace

void ApplyIdentify(TDeviceDescription& description, const TReplyData& identifyReply)
{
    description.Group = identifyReply[reply::Group];
    description.DeviceType = identifyReply[reply::DeviceType];
    description.SerialNumber = Word(identifyReply[reply::SerialLow], identifyReply[reply::SerialHigh]);
}

void ApplyStatusFlags(TDeviceState& state, const TReplyData& stateReply)
{
    state.Running = Flag(stateReply, wire::FlagRunning);
    state.DataValid = Flag(stateReply, wire::FlagDataValid);
    state.Overflow = Flag(stateReply, wire::FlagOverflow);
    state.BatteryLow = Flag(stateReply, wire::FlagBatteryLow);
}

void ApplyDeviceConfig(TDeviceSetup& setup, const TReplyData& stateReply)
{
    const uint8_t config = stateReply[reply::DeviceConfig];
    // Auto mode comes from the status flags, unlike the resolution, delay and width taken from the
    // configuration byte.
    setup.AutoMode = Flag(stateReply, wire::FlagPresetSet);
    setup.Resolution = config & wire::ConfigResolutionMask;
    // The byte stores the delay counted from 0 while the record counts from 1; BuildDeviceConfig
    // subtracts the 1 again.
    setup.DelayTime = static_cast<uint8_t>(((config & wire::ConfigDelayMask) >> wire::ConfigDelayShift) + 1);
    // No mask is needed, as the width occupies the topmost bits. A field of 0 means 8 bits, 1
    // means 16 and 3 means 32.
    setup.ChannelWidth = static_cast<uint8_t>(((config >> wire::ConfigWidthShift) + 1) * 8);
    setup.Offset = Word(stateReply[reply::OffsetLow], stateReply[reply::OffsetHigh]);
}

void ApplyStartTime(TDeviceState& state, const TReplyData& startTimeReply)
{
    TDateTimeFields start;
    start.Second = startTimeReply[reply::TimeSecond];
    start.Minute = startTimeReply[reply::TimeMinute];
    start.Hour = startTimeReply[reply::TimeHour];
    start.Day = startTimeReply[reply::TimeDay];
    start.Month = startTimeReply[reply::TimeMonth];
    start.Year = YearFromCode(startTimeReply[reply::TimeYearCode]);
    SetStartTime(state, start);
}

TTimes DecodeTimes(const TReplyData& timesReply)
{
    // The preset takes the first three bytes and the elapsed time the next three; the seventh is
    // ignored.
    return {Bits24(timesReply, 0), Bits24(timesReply, 3)};
}

uint16_t YearFromCode(uint8_t code)
{
    return static_cast<uint16_t>((code >= wire::YearCodeFirst1900s ? Century19 : Century20) + code);
}

uint8_t YearCode(uint16_t year)
{
    // 1999 becomes 99 and 2024 becomes 24. Only years from 1900 to 2255 fit the byte, and
    // YearFromCode restores the year only if the code lies on the matching side of
    // YearCodeFirst1900s.
    return static_cast<uint8_t>(year - (year < Century20 ? Century19 : Century20));
}

std::array<uint8_t, reply::TimeBytes> RunParameters(const TDateTimeFields& start)
{
    std::array<uint8_t, reply::TimeBytes> parameters{};
    parameters[reply::TimeSecond] = static_cast<uint8_t>(start.Second);
    parameters[reply::TimeMinute] = static_cast<uint8_t>(start.Minute);
    parameters[reply::TimeHour] = static_cast<uint8_t>(start.Hour);
    parameters[reply::TimeDay] = static_cast<uint8_t>(start.Day);
    parameters[reply::TimeMonth] = static_cast<uint8_t>(start.Month);
    // The year is the one field that needs converting; the others are merely narrowed to a byte.
    parameters[reply::TimeYearCode] = YearCode(start.Year);
    return parameters;
}

} // namespace morvane
