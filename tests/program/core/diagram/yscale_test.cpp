/*
 * Walks the full scale of a diagram through its steps in both directions and checks the limits at
 * the two ends. ScaleDown raises the full scale and ScaleUp lowers it; both return false and leave
 * it unchanged once their end is reached.
 */
#include "diagram/yscale.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

// The result of each step is dropped, so a step refused at a limit would record the same full
// scale again.
std::vector<int32_t> Steps(TDisplayParams& params, bool (*step)(TDisplayParams&), int count)
{
    std::vector<int32_t> seen;
    for (int i = 0; i < count; ++i) {
        step(params);
        seen.push_back(params.FullScale);
    }
    return seen;
}

TEST(YScale, DownTheLadderAndBackUp)
{
    TDisplayParams params;
    EXPECT_EQ(Steps(params, ScaleDown, 5), (std::vector<int32_t>{1000, 2000, 5000, 10000, 20000}));
    // The factor is 400 over the full scale: 0.02 at 20000, 1 at the starting 400 and 4 at 100.
    EXPECT_FLOAT_EQ(params.YFactor, 400.0f / 20000);
    EXPECT_EQ(Steps(params, ScaleUp, 5), (std::vector<int32_t>{10000, 5000, 2000, 1000, 400}));
    EXPECT_EQ(params.RangeSteps, 1);
    EXPECT_FLOAT_EQ(params.YFactor, 1.0f);
}

TEST(YScale, HalvesDownToOneHundredAndStopsThere)
{
    TDisplayParams params;
    EXPECT_EQ(Steps(params, ScaleUp, 2), (std::vector<int32_t>{200, 100}));
    EXPECT_FALSE(ScaleUp(params));
    EXPECT_EQ(params.FullScale, 100);
    EXPECT_FLOAT_EQ(params.YFactor, 4.0f);
    // Above 400 the next step is 1000, not 800: the halving applies only below 400.
    EXPECT_EQ(Steps(params, ScaleDown, 3), (std::vector<int32_t>{200, 400, 1000}));
}

TEST(YScale, StopsAtTwentyMillion)
{
    TDisplayParams params;
    int steps = 0;
    while (ScaleDown(params)) {
        ++steps;
    }
    EXPECT_EQ(params.FullScale, LargestFullScale);
    EXPECT_EQ(steps, 14); // 1000 ... 20000000 in the 1-2-5 series
    EXPECT_FALSE(ScaleDown(params));
    EXPECT_EQ(params.FullScale, LargestFullScale);
    ScaleUp(params);
    EXPECT_EQ(params.FullScale, 10000000);
}

} // namespace
} // namespace morvane
