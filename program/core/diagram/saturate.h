// Canvas coordinates and printed values are 32-bit; arithmetic on them is done
// wider and brought back here, so that odd records clamp instead of wrapping.
#pragma once

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace morvane {

constexpr int32_t SaturateToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline QPoint CanvasPoint(int64_t x, int64_t y)
{
    return {SaturateToInt32(x), SaturateToInt32(y)};
}

} // namespace morvane
