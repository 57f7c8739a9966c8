// The pulse-height spectrum that a NaI scintillation detector records from a
// gamma source: photopeaks, Compton continua with their edges, backscatter
// bumps and a falling background, over 4096 detector channels.
#pragma once

#include "simulator/virtualbus.h"

#include <array>
#include <cstddef>
#include <vector>

namespace morvane::sim {

constexpr std::size_t DetectorChannels = 4096;

struct GammaLine {
    double energyKeV;
    double intensity; // relative; 0 marks an unused slot
};

struct SourceData {
    Source source;
    std::array<GammaLine, 2> lines;
    double keVPerChannel; // puts the lines well inside the 4096 channels
    double countRate;     // counts per second over the whole spectrum
};

const SourceData& sourceData(Source source);

struct GammaSpectrum {
    std::vector<double> probability; // per detector channel, sums to 1
    std::vector<double> cumulative;  // running sum of probability
    double countRate;
};

// Built once per source on first use.
const GammaSpectrum& gammaSpectrum(Source source);

} // namespace morvane::sim
