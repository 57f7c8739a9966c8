// The spectra of the simulated sources: where their features lie, how they
// grow, and that they come out the same for the same seed.
#include "platform/simulator/busclient.h"
#include "simulator/gammaspectrum.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace morvane::sim {
namespace {

using namespace std::chrono_literals;
using test::BusClient;

// Rest energy of the electron, which fixes where Compton scattering puts its edge.
constexpr double ElectronRestKeV = 511.0;

double channelOf(Source source, double energyKeV)
{
    // A linear scale through zero: channel 0 is 0 keV, and twice the energy lies at twice the
    // channel.
    return energyKeV / sourceData(source).keVPerChannel;
}

double comptonEdgeKeV(double energyKeV)
{
    return energyKeV - energyKeV / (1.0 + 2.0 * energyKeV / ElectronRestKeV);
}

// Start of the run of `width` channels with the largest sum.
std::size_t highestRegion(const std::vector<double>& values, std::size_t width)
{
    // Below any sum of counts, so even an all-zero spectrum yields the first window. With equal
    // sums the earliest start stays.
    double best = -1.0;
    std::size_t bestStart = 0;
    // Adding the width instead of subtracting it from the size avoids unsigned wrap-around. When
    // the width exceeds the size the loop does not run and the result is 0.
    for (std::size_t start = 0; start + width <= values.size(); ++start) {
        const double sum = std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(start),
                                           values.begin() + static_cast<std::ptrdiff_t>(start + width), 0.0);
        if (sum > best) {
            best = sum;
            bestStart = start;
        }
    }
    return bestStart;
}

// Mean of the channels from the first bound up to, but not including, the second. Fractions are
// cut off: 120.7 to 200.7 averages channels 120 to 199. Callers must keep 0 <= from < to <= size,
// with at least one whole channel between the bounds.
double meanOver(const std::vector<double>& values, double fromChannel, double toChannel)
{
    const auto from = static_cast<std::ptrdiff_t>(fromChannel);
    const auto to = static_cast<std::ptrdiff_t>(toChannel);
    return std::accumulate(values.begin() + from, values.begin() + to, 0.0) / static_cast<double>(to - from);
}

struct SourceCase {
    Source source;
    double mainLineKeV; // the line whose photopeak is the highest region
};

// Lets GoogleTest name a failing case by its line.
void PrintTo(const SourceCase& c, std::ostream* os)
{
    *os << c.mainLineKeV << " keV";
}

class SourceShape : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceShape, PhotopeakIsTheHighestRegionAndSitsAtTheLine)
{
    const std::vector<double>& p = gammaSpectrum(GetParam().source).probability;
    const double line = channelOf(GetParam().source, GetParam().mainLineKeV);
    // The window scales with the line, as the tolerance does. A line at channel 2000 gives a
    // window of 40 channels, whose middle is its start plus 20, and may be off by 20.
    const std::size_t width = static_cast<std::size_t>(line * 0.02);
    // Summing over a window finds the peak by its area, so one high channel in the continuum
    // cannot win.
    const double center = static_cast<double>(highestRegion(p, width) + width / 2);
    EXPECT_NEAR(center, line, line * 0.01);
}

TEST_P(SourceShape, LinesLieWellInsideTheRange)
{
    for (const GammaLine& line : sourceData(GetParam().source).lines) {
        // Entries without intensity add no peak, so their position does not matter.
        if (line.intensity > 0.0) {
            EXPECT_GT(channelOf(GetParam().source, line.energyKeV), 0.3 * DetectorChannels);
            EXPECT_LT(channelOf(GetParam().source, line.energyKeV), 0.8 * DetectorChannels);
        }
    }
}

TEST_P(SourceShape, ProbabilitiesAddUpToOne)
{
    const GammaSpectrum& spectrum = gammaSpectrum(GetParam().source);
    // The last cumulative value is the sum of thousands of rounded terms, hence the small
    // tolerance.
    EXPECT_NEAR(spectrum.cumulative.back(), 1.0, 1e-9);
    // A negative probability would make the cumulative values fall, and drawing channels from them
    // needs a rising sequence.
    EXPECT_TRUE(
        std::all_of(spectrum.probability.begin(), spectrum.probability.end(), [](double p) { return p >= 0.0; }));
}

// Cobalt has two strong lines; the lower one is named here because its peak is the higher of the
// two.
INSTANTIATE_TEST_SUITE_P(EachSource, SourceShape,
                         ::testing::Values(SourceCase{Source::Cs137, 661.7}, SourceCase{Source::Co60, 1173.2},
                                           SourceCase{Source::Am241, 59.5}));

TEST(CaesiumShape, ShowsComptonEdgeBackscatterAndFallingBackground)
{
    const std::vector<double>& p = gammaSpectrum(Source::Cs137).probability;
    const double edge = channelOf(Source::Cs137, comptonEdgeKeV(661.7));
    // Photons scattered back into the detector carry what the edge leaves over: 661.7 - 477.4 =
    // 184.3 keV.
    const double backscatter = channelOf(Source::Cs137, 661.7 - comptonEdgeKeV(661.7));
    // The windows keep clear of the edge itself, 40 channels below and 200 above, since the
    // detector's resolution smears the step.
    const double beforeEdge = meanOver(p, edge - 120, edge - 40);
    const double pastEdge = meanOver(p, edge + 200, edge + 280);
    EXPECT_GT(beforeEdge, 2.0 * pastEdge) << "the continuum drops past the Compton edge";
    const double bump = meanOver(p, backscatter - 40, backscatter + 40);
    // A stretch of plain continuum for comparison, well past the bump but on the same side of the
    // edge.
    const double besideBump = meanOver(p, backscatter + 300, backscatter + 380);
    EXPECT_GT(bump, 1.1 * besideBump) << "a backscatter bump";
    // Above the only strong line there is nothing but background.
    const double aboveLine = meanOver(p, channelOf(Source::Cs137, 900), channelOf(Source::Cs137, 1000));
    EXPECT_LT(aboveLine, 0.05 * beforeEdge) << "little beyond the photopeak";
    EXPECT_GT(meanOver(p, 80, 160), meanOver(p, 800, 880)) << "the background falls";
}

TEST(CobaltShape, ShowsBothPhotopeaks)
{
    const std::vector<double>& p = gammaSpectrum(Source::Co60).probability;
    // The valley lies midway between the lines at 1173.2 and 1332.5 keV; the second window is
    // centred on the upper one.
    const double valley = meanOver(p, channelOf(Source::Co60, 1245), channelOf(Source::Co60, 1260));
    const double secondPeak = meanOver(p, channelOf(Source::Co60, 1325), channelOf(Source::Co60, 1340));
    EXPECT_GT(secondPeak, 1.1 * valley);
}

class RunningInstrument : public ::testing::Test {
protected:
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};

    // Starts a run, lets it count and reads the spectrum over the bus. The instrument is not
    // stopped, so a later advance goes on adding to the same run. Four bytes per value fit only a
    // node set to 32-bit counts.
    std::vector<uint32_t> measure(uint8_t node, std::chrono::seconds duration)
    {
        client.transact(node, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
        bus.advance(duration);
        return test::unpack(test::readSpectrum(client, node).payload, 4);
    }
};

TEST_F(RunningInstrument, CaesiumSpectrumShowsItsPhotopeakAfterAMinute)
{
    const std::vector<uint32_t> counts = measure(1, 60s);
    ASSERT_EQ(counts.size(), 4096u);
    const std::vector<double> values(counts.begin(), counts.end());
    const double line = channelOf(Source::Cs137, 661.7);
    // A minute of counts is noisy, so the window is a fixed 64 channels and the middle may be 40
    // channels off.
    const std::size_t width = 64;
    const double center = static_cast<double>(highestRegion(values, width) + width / 2);
    EXPECT_NEAR(center, line, 40.0);
}

TEST_F(RunningInstrument, CountsAFewHundredPerSecondAndGrowsWithTime)
{
    const std::vector<uint32_t> early = measure(1, 10s);
    // The run from measure is still going, so the second reading is taken after about 100 s.
    bus.advance(90s);
    const std::vector<uint32_t> late = test::unpack(test::readSpectrum(client, 1).payload, 4);
    const uint64_t earlyTotal = std::accumulate(early.begin(), early.end(), uint64_t{0});
    const uint64_t lateTotal = std::accumulate(late.begin(), late.end(), uint64_t{0});
    EXPECT_GT(earlyTotal, 10u * 100u);
    EXPECT_LT(earlyTotal, 10u * 1000u);
    // Ten times the duration should give about ten times the counts; the bounds leave room for
    // chance and for the time the transfers take.
    EXPECT_GT(lateTotal, 8 * earlyTotal);
    EXPECT_LT(lateTotal, 12 * earlyTotal);
    // Counts are only ever added during a run, so this has to hold for each channel and not just
    // for the total.
    for (std::size_t c = 0; c < early.size(); ++c)
        ASSERT_GE(late[c], early[c]) << "channel " << c;
}

TEST(SpectrumSeed, SameSeedSameSpectrumOtherSeedAnother)
{
    std::string error;
    const auto one = *parseInstrumentList("1=7331-1/1201", error);
    // Differs from the first list only in the number after the slash, so that number alone has to
    // change the spectrum.
    const auto other = *parseInstrumentList("1=7331-1/1202", error);
    VirtualBus first{one}, second{one}, third{other};
    // All three buses get the same requests at the same virtual times, otherwise equal seeds would
    // not be comparable.
    for (VirtualBus* bus : {&first, &second, &third}) {
        BusClient client{*bus};
        client.transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
        bus->advance(5s);
        client.transact(1, {wire::CmdReadState});
        bus->advance(20s);
    }
    EXPECT_EQ(first.spectrum(1), second.spectrum(1));
    EXPECT_NE(first.spectrum(1), third.spectrum(1));
}

TEST(SpectrumSeed, LongRunsDrawChannelsAtTheRightRate)
{
    VirtualBus bus{defaultInstruments()};
    BusClient client{bus};
    client.transact(1, {wire::CmdRun, 0, 0, 12, 1, 6, 24});
    bus.advance(std::chrono::hours(10));
    const std::vector<uint32_t> counts = bus.spectrum(1);
    const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), uint64_t{0}));
    // Ten hours are 36000 s.
    const double expected = sourceData(Source::Cs137).countRate * 36000.0;
    // Random counts scatter by the square root of their mean. At 300 per second one would expect
    // 10.8 million with a deviation of about 3290, so five deviations allow some 16400 either way,
    // roughly 0.15 percent.
    EXPECT_NEAR(total, expected, 5.0 * std::sqrt(expected));
}

} // namespace
} // namespace morvane::sim
