// The y scale of the spectrum diagram: FullScale is the count drawn 400 pixels
// high. It moves on the ladder 100, 200, 400, 1000, 2000, 5000, 10000, ...,
// 20000000: below 400 by halving, above it by the steps x2.5, x2, x2 of a
// 1-2-5 series. HalvingSteps and RangeSteps count the steps taken.
#pragma once

#include "diagram/displayrecords.h"

namespace morvane {

constexpr int32_t StartFullScale = 400;
constexpr int32_t LargestFullScale = 20000000;

// A larger picture (a smaller full scale); false at the lower end, 100.
bool ScaleUp(TDisplayParams& params);

// A smaller picture (a larger full scale); false at the upper end.
bool ScaleDown(TDisplayParams& params);

// YFactor from FullScale: pixels per count.
void SetYFactor(TDisplayParams& params);

} // namespace morvane
