/*
 * Checks how a spectrum's channels are summed into the points of a diagram. ChannelsPerPoint turns
 * a resolution and a sheet size into the number of channels in a point, and BinSpectrum takes that
 * number, fills the point record and returns the peak. Point values are stored from index 1, so
 * Values[1] is the first sum. The tests also cover group sizes of 0, remainders, channel counts
 * beyond the record and sums beyond 32 bits.
 */
#include "diagram/binning.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace morvane {
namespace {

// Display points by channel count and sheet size, as an instrument's
// resolution (or a file's channel count) and the binning give them.
struct TBinningCase {
    int32_t Channels;
    int32_t PointsBySheet[4]; // Standard, medium, large, extra large
};

const TBinningCase BinningCases[] = {
    {256, {256, 256, 256, 256}},
    {512, {512, 512, 512, 512}},
    {1024, {512, 1024, 1024, 1024}},
    {2048, {512, 1024, 2048, 2048}},
    {4096, {512, 1024, 2048, 4096}},
    {1000, {1000, 1000, 1000, 1000}}, // a text file's count: resolution 8, one channel a point
};

// Fills the record to MaxChannels whatever the channel count, so a count beyond the record can be
// asked for without leaving values unset.
std::unique_ptr<TSpectrumRecord> Spectrum(int32_t channels, int32_t count)
{
    auto spectrum = std::make_unique<TSpectrumRecord>();
    spectrum->ChannelCount = static_cast<uint16_t>(channels);
    std::fill(spectrum->Counts, spectrum->Counts + MaxChannels, count);
    return spectrum;
}

TEST(Binning, PointsForEveryChannelCountAndSheetSize)
{
    for (const TBinningCase& c : BinningCases) {
        const auto spectrum = Spectrum(c.Channels, 1);
        for (int32_t sheet = 1; sheet <= 4; ++sheet) {
            const int32_t perPoint = ChannelsPerPoint(ResolutionOfChannelCount(c.Channels), sheet, 1);
            auto points = std::make_unique<TDisplayPoints>();
            BinSpectrum(*spectrum, perPoint, *points);
            SCOPED_TRACE(testing::Message() << c.Channels << " channels, sheet " << sheet);
            EXPECT_EQ(points->PointCount, c.PointsBySheet[sheet - 1]);
            // With 1 in every channel a point's value is the number of channels summed into it; a
            // group size of 0 still sums one channel.
            EXPECT_EQ(points->Values[1], std::max(perPoint, 1));
        }
    }
}

TEST(Binning, ChannelsPerPointByResolutionAndSheet)
{
    EXPECT_EQ(ChannelsPerPoint(12, 1, 1), 8);
    EXPECT_EQ(ChannelsPerPoint(12, 4, 1), 1);
    EXPECT_EQ(ChannelsPerPoint(10, 3, 1), 0); // taken as 1 by the binning
    // The third argument takes the place of the resolution's own start value, and the sheet still
    // halves it: 4 stays 4 on sheet 1 and becomes 2 on sheet 2.
    EXPECT_EQ(ChannelsPerPoint(7, 1, 4), 4);  // an unknown resolution keeps what was there
    EXPECT_EQ(ChannelsPerPoint(13, 2, 4), 2);
}

TEST(Binning, SumsInOrderFromChannelOneAndDropsTheRemainder)
{
    TSpectrumRecord spectrum;
    spectrum.ChannelCount = 10;
    spectrum.StartChannel = 99;
    for (int i = 0; i < 10; ++i) {
        spectrum.Counts[i] = i + 1;
    }
    auto points = std::make_unique<TDisplayPoints>();
    // Ten channels in groups of 4 make two points, 10 and 26. Channels 9 and 10 do not fill a
    // group, so their 19 counts appear in no point.
    const TPeak peak = BinSpectrum(spectrum, 4, *points);
    EXPECT_EQ(points->PointCount, 2);
    // One above StartChannel: 99 + 1 = 100.
    EXPECT_EQ(points->FirstChannel, 100);
    EXPECT_EQ(points->Values[1], 1 + 2 + 3 + 4);
    EXPECT_EQ(points->Values[2], 5 + 6 + 7 + 8);
    EXPECT_EQ(peak.Point, 2);
    EXPECT_EQ(peak.Value, 26);
}

TEST(Binning, ThePeakIsTheFirstOfEqualLargestValuesAndNoneForZeros)
{
    TSpectrumRecord spectrum;
    spectrum.ChannelCount = 4;
    spectrum.Counts[1] = 7;
    spectrum.Counts[3] = 7;
    auto points = std::make_unique<TDisplayPoints>();
    EXPECT_EQ(BinSpectrum(spectrum, 1, *points).Point, 2);
    spectrum.Counts[1] = spectrum.Counts[3] = -1;
    // The values are now 0, -1, 0, -1. A peak has to be above zero, so point 0 means that there is
    // none.
    const TPeak none = BinSpectrum(spectrum, 1, *points);
    EXPECT_EQ(none.Point, 0);
    EXPECT_EQ(none.Value, 0);
}

TEST(Binning, StaysInsideTheRecordsAndClampsSumsBeyond32Bits)
{
    // 60000 fits the 16 bit channel count but exceeds MaxChannels, so binning has to stop at the
    // record's size and not at the count it is given.
    const auto spectrum = Spectrum(60000, std::numeric_limits<int32_t>::max()); // a count no record holds
    auto points = std::make_unique<TDisplayPoints>();
    points->Values[MaxChannels] = 5;
    BinSpectrum(*spectrum, 0, *points);
    EXPECT_EQ(points->PointCount, MaxChannels);
    BinSpectrum(*spectrum, 8, *points);
    EXPECT_EQ(points->PointCount, MaxChannels / 8);
    // Eight times the largest 32 bit value stays at that value instead of wrapping to a negative
    // sum; the lower limit is tested the same way with two channels per point.
    EXPECT_EQ(points->Values[1], std::numeric_limits<int32_t>::max());
    const auto negative = Spectrum(4096, std::numeric_limits<int32_t>::min());
    BinSpectrum(*negative, 2, *points);
    EXPECT_EQ(points->Values[1], std::numeric_limits<int32_t>::min());
}

} // namespace
} // namespace morvane
