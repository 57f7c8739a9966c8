// Draws the detector's counts for a stretch of measurement time: a Poisson
// process over the channels of a gamma spectrum, seeded and reproducible.
#pragma once

#include "simulator/gammaspectrum.h"

#include <cstdint>
#include <random>
#include <vector>

namespace morvane::sim {

using Histogram = std::vector<uint64_t>; // DetectorChannels counts

class CountGenerator {
public:
    CountGenerator(Source source, uint32_t seed);
    void count(Histogram& histogram, double seconds);

private:
    // Few events: draw their number, then each event's channel.
    void countEvents(Histogram& histogram, double mean);
    // Many events (a long stretch): each channel's count on its own, so the
    // cost does not grow with the measurement time.
    void countChannels(Histogram& histogram, double mean);

    const GammaSpectrum& spectrum;
    std::mt19937_64 random;
};

} // namespace morvane::sim
