/*
 * Models each source's spectrum as a probability per detector channel. build adds the parts of
 * each gamma line and a background into one array, cuts off the lowest channels, scales the rest
 * to a sum of 1 and forms the running sum from that. Line energies are in keV and the array is
 * indexed by channel, so keVPerChannel converts between them. gammaSpectrum keeps one finished
 * spectrum per source for the life of the program, so references to it stay valid.
 */
#include "simulator/gammaspectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace morvane::sim {

namespace {

constexpr std::array<SourceData, 3> Sources = {{
    {Source::Cs137, {{{661.7, 1.0}, {0.0, 0.0}}}, 0.25, 300.0},
    {Source::Co60, {{{1173.2, 1.0}, {1332.5, 1.0}}}, 0.5, 400.0},
    {Source::Am241, {{{59.5, 1.0}, {0.0, 0.0}}}, 1.0 / 32.0, 250.0},
}};

constexpr double ElectronRestKeV = 511.0;
constexpr double ResolutionAt662 = 0.07; // FWHM / E, growing as 1 / sqrt(E) below
constexpr double FwhmPerSigma = 2.3548;
constexpr double BackscatterShare = 0.04;
constexpr double BackscatterWidening = 2.0; // scattering angles smear the bump
constexpr double BackgroundShare = 0.12;
constexpr double BackgroundFallOff = 0.15; // e-folding energy as a share of full scale
constexpr double ThresholdShare = 0.015;   // lower-level discriminator
constexpr double GaussianReach = 5.0;      // sigmas
constexpr std::size_t ContinuumStep = 4;   // channels; far finer than the resolution

using Channels = std::vector<double>;

double sigmaKeV(double energyKeV)
{
    return ResolutionAt662 * std::sqrt(662.0 * energyKeV) / FwhmPerSigma;
}

// Share of the events of a line that deposit their full energy.
double photoFraction(double energyKeV)
{
    return 1.0 / (1.0 + std::pow(energyKeV / 500.0, 1.1));
}

// The most energy an electron can take from one scatter, always less than the line's own: about
// 477.4 keV for 661.7 keV. The remaining 184.3 keV is where addLine puts the backscatter bump.
double comptonEdge(double energyKeV)
{
    const double epsilon = energyKeV / ElectronRestKeV;
    return energyKeV * 2.0 * epsilon / (1.0 + 2.0 * epsilon);
}

// Klein-Nishina distribution of the electron energy for one Compton scatter.
double kleinNishina(double electronKeV, double energyKeV)
{
    // The result is a relative shape, which the caller normalises. The electron energy must stay
    // below the line energy, or 1 - s reaches zero; the caller ensures this by stopping at the
    // Compton edge.
    const double epsilon = energyKeV / ElectronRestKeV;
    const double s = electronKeV / energyKeV;
    return 2.0 + s * s / (epsilon * epsilon * (1.0 - s) * (1.0 - s)) + s / (1.0 - s) * (s - 2.0 / epsilon);
}

void addGaussian(Channels& channels, double center, double sigma, double weight)
{
    // A peak narrower than a channel would be sampled too coarsely for its sum to match the
    // weight.
    sigma = std::max(sigma, 1.0);
    const double norm = weight / (sigma * std::sqrt(2.0 * std::numbers::pi));
    const double last = static_cast<double>(channels.size() - 1);
    // Clamping keeps the indices inside the array; whatever part of the peak lies beyond either
    // end is lost, not moved.
    const auto from = static_cast<std::size_t>(std::clamp(center - GaussianReach * sigma, 0.0, last));
    const auto to = static_cast<std::size_t>(std::clamp(center + GaussianReach * sigma, 0.0, last));
    for (std::size_t c = from; c <= to; ++c) {
        const double z = (static_cast<double>(c) - center) / sigma;
        channels[c] += norm * std::exp(-0.5 * z * z);
    }
}

// Works in two passes: the sharp theoretical shape per channel first, then each block of four
// channels spread out as a Gaussian of the detector's width, which rounds off the edge. Dividing
// by the total makes the shares add up to 1, so the continuum carries the given weight.
void addComptonContinuum(Channels& channels, const SourceData& data, const GammaLine& line, double weight)
{
    const double edge = comptonEdge(line.energyKeV);
    Channels shape(channels.size(), 0.0);
    for (std::size_t c = 0; c < shape.size(); ++c) {
        const double energy = (static_cast<double>(c) + 0.5) * data.keVPerChannel;
        if (energy < edge)
            shape[c] = kleinNishina(energy, line.energyKeV);
    }
    const double total = std::accumulate(shape.begin(), shape.end(), 0.0);
    for (std::size_t c = 0; c < shape.size(); c += ContinuumStep) {
        const auto first = shape.begin() + static_cast<std::ptrdiff_t>(c);
        // The block is read in full, so the number of channels must be a multiple of
        // ContinuumStep; 4096 is.
        const double share = std::accumulate(first, first + ContinuumStep, 0.0) / total;
        // The middle of the block: channels 8 to 11 give 9.5.
        const double center = static_cast<double>(c) + 0.5 * (ContinuumStep - 1);
        if (share > 0.0)
            addGaussian(channels, center, sigmaKeV(center * data.keVPerChannel) / data.keVPerChannel, weight * share);
    }
}

void addLine(Channels& channels, const SourceData& data, const GammaLine& line)
{
    const double peakShare = photoFraction(line.energyKeV);
    // The three shares add up to 1. At 661.7 keV they are about 0.42 peak, 0.04 backscatter and
    // 0.54 Compton. Below roughly 28 keV the peak share exceeds 0.96 and this one would turn
    // negative, which bounds the lines that can be added.
    const double comptonShare = 1.0 - peakShare - BackscatterShare;
    const double backscatterKeV = line.energyKeV - comptonEdge(line.energyKeV);
    addGaussian(channels, line.energyKeV / data.keVPerChannel, sigmaKeV(line.energyKeV) / data.keVPerChannel,
                line.intensity * peakShare);
    addGaussian(channels, backscatterKeV / data.keVPerChannel,
                BackscatterWidening * sigmaKeV(backscatterKeV) / data.keVPerChannel, line.intensity * BackscatterShare);
    addComptonContinuum(channels, data, line, line.intensity * comptonShare);
}

void addBackground(Channels& channels, double weight)
{
    // With 4096 channels the background drops by a factor of e every 614.4 channels. The first
    // loop finds the sum, so that the second adds exactly the given weight.
    const double fallOff = BackgroundFallOff * static_cast<double>(channels.size());
    double total = 0.0;
    for (std::size_t c = 0; c < channels.size(); ++c)
        total += std::exp(-static_cast<double>(c) / fallOff);
    for (std::size_t c = 0; c < channels.size(); ++c)
        channels[c] += weight * std::exp(-static_cast<double>(c) / fallOff) / total;
}

GammaSpectrum build(const SourceData& data)
{
    Channels channels(DetectorChannels, 0.0);
    double lineTotal = 0.0;
    for (const GammaLine& line : data.lines) {
        if (line.intensity > 0.0)
            addLine(channels, data, line);
        lineTotal += line.intensity;
    }
    addBackground(channels, BackgroundShare * lineTotal);
    const auto threshold = static_cast<std::size_t>(ThresholdShare * DetectorChannels);
    // The cut must follow all additions and precede the scaling: channels 0 to 60 end up empty,
    // and countRate then covers just the channels that remain.
    std::fill(channels.begin(), channels.begin() + static_cast<std::ptrdiff_t>(threshold), 0.0);
    const double total = std::accumulate(channels.begin(), channels.end(), 0.0);
    // The second copy only gives cumulative its size; partial_sum overwrites it once the
    // probabilities are scaled.
    GammaSpectrum spectrum{channels, channels, data.countRate};
    for (double& p : spectrum.probability)
        p /= total;
    std::partial_sum(spectrum.probability.begin(), spectrum.probability.end(), spectrum.cumulative.begin());
    return spectrum;
}

// Both callers use the result as an index unchecked, so every Source value they receive needs a
// row in Sources.
std::size_t indexOf(Source source)
{
    const auto found = std::find_if(Sources.begin(), Sources.end(),
                                    [source](const SourceData& data) { return data.source == source; });
    return static_cast<std::size_t>(found - Sources.begin());
}

// Each index instantiates its own function and thus its own static, which C++ initialises once
// even when several threads call it first.
template <std::size_t Index>
const GammaSpectrum& builtOnce()
{
    static const GammaSpectrum spectrum = build(Sources[Index]);
    return spectrum;
}

} // namespace

const SourceData& sourceData(Source source)
{
    return Sources[indexOf(source)];
}

const GammaSpectrum& gammaSpectrum(Source source)
{
    // The entries follow the row order of Sources, and a new row needs a new entry here.
    constexpr std::array<const GammaSpectrum& (*)(), Sources.size()> spectra = {builtOnce<0>, builtOnce<1>,
                                                                                builtOnce<2>};
    return spectra[indexOf(source)]();
}

} // namespace morvane::sim
