// The packed setup record's fields as plain values, so that tests compare
// them without binding references to misaligned members.
#pragma once

#include "morvane_records.h"

#include <cstdint>
#include <ostream>

namespace morvane::test {

struct TSetupFields {
    int Resolution;
    int DelayTime;
    int ChannelWidth;
    int Offset;
    int AutoMode;
    uint32_t PresetTime;
    bool operator==(const TSetupFields&) const = default;
};

inline TSetupFields Fields(const TDeviceSetup& setup)
{
    return {setup.Resolution, setup.DelayTime, setup.ChannelWidth, setup.Offset, setup.AutoMode, setup.PresetTime};
}

inline void PrintTo(const TSetupFields& f, std::ostream* out)
{
    *out << "{" << f.Resolution << ", " << f.DelayTime << ", " << f.ChannelWidth << ", " << f.Offset << ", "
         << f.AutoMode << ", " << f.PresetTime << "}";
}

} // namespace morvane::test
