/*
 * Moves FullScale one rung per call, keeps the step counters in line with it and then renews
 * YFactor. At 400 both counters are 1, and one of them stays 1 while the other moves.
 */
#include "diagram/yscale.h"

#include <cmath>

namespace morvane {

namespace {

constexpr int32_t MostHalvingSteps = 3;
constexpr float FullScalePixels = 400;

// The step that leads from range step n to n + 1 of the 1-2-5 series.
double RangeFactor(int32_t rangeSteps)
{
    // Step 1 leads from 400 to 1000, step 2 to 2000, step 3 to 5000.
    return rangeSteps == 1 || rangeSteps % 3 == 0 ? 2.5 : 2.0;
}

} // namespace

bool ScaleUp(TDisplayParams& params)
{
    if (params.FullScale > StartFullScale) {
        // Lowered first, to find the factor that led up here: 1000 at step 2 divides by 2.5.
        params.RangeSteps -= 1;
        params.FullScale = static_cast<int32_t>(std::floor(params.FullScale / RangeFactor(params.RangeSteps)));
    } else if (params.HalvingSteps < MostHalvingSteps) {
        params.FullScale /= 2;
        params.HalvingSteps += 1;
    } else {
        return false;
    }
    SetYFactor(params);
    return true;
}

bool ScaleDown(TDisplayParams& params)
{
    if (params.HalvingSteps > 1) {
        params.HalvingSteps -= 1;
        params.FullScale *= 2;
    } else if (params.FullScale < LargestFullScale) {
        params.FullScale = static_cast<int32_t>(std::floor(params.FullScale * RangeFactor(params.RangeSteps)));
        params.RangeSteps += 1;
    } else {
        return false;
    }
    SetYFactor(params);
    return true;
}

void SetYFactor(TDisplayParams& params)
{
    params.YFactor = FullScalePixels / static_cast<float>(params.FullScale);
}

} // namespace morvane
