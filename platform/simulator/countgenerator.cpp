/*
 * Adds the random counts of a time interval to the caller's histogram, which must hold
 * DetectorChannels entries, choosing the method by the expected number of events; both methods
 * advance the same generator, so the result depends on how time is split into calls as well as on
 * the seed.
 */
#include "simulator/countgenerator.h"

#include <algorithm>

namespace morvane::sim {

CountGenerator::CountGenerator(Source source, uint32_t seed) : spectrum(gammaSpectrum(source)), random(seed)
{
}

void CountGenerator::count(Histogram& histogram, double seconds)
{
    const double mean = spectrum.countRate * seconds;
    if (mean <= 0.0)
        return;
    // At 300 counts per second, 10 s give a mean of 3000, drawn event by event; 14 s give 4200,
    // drawn by channel.
    if (mean < static_cast<double>(DetectorChannels))
        countEvents(histogram, mean);
    else
        countChannels(histogram, mean);
}

void CountGenerator::countEvents(Histogram& histogram, double mean)
{
    const uint64_t events = std::poisson_distribution<uint64_t>(mean)(random);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (uint64_t i = 0; i < events; ++i) {
        // The first cumulative value above the draw marks the channel, so channels of probability
        // 0 are never hit. Rounding can leave the last value just below 1, hence the limit below.
        const auto found = std::upper_bound(spectrum.cumulative.begin(), spectrum.cumulative.end(), uniform(random));
        const auto channel =
            std::min(static_cast<std::size_t>(found - spectrum.cumulative.begin()), DetectorChannels - 1);
        ++histogram[channel];
    }
}

void CountGenerator::countChannels(Histogram& histogram, double mean)
{
    for (std::size_t c = 0; c < DetectorChannels; ++c) {
        const double channelMean = mean * spectrum.probability[c];
        // A Poisson distribution needs a mean above zero, and channels under the threshold have
        // none.
        if (channelMean > 0.0)
            histogram[c] += std::poisson_distribution<uint64_t>(channelMean)(random);
    }
}

} // namespace morvane::sim
