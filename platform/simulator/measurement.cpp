/*
 * Gathers simulated detector counts over bus time. Run, stop and clear first call advanceTo, so
 * the histogram is complete up to the command's moment before the run state changes. The time up
 * to which counts are gathered only moves forward, and the start and end of a run are taken from
 * it.
 */
#include "simulator/measurement.h"

#include <algorithm>

namespace morvane::sim {

namespace {

constexpr double MicrosPerSecond = 1e6;

} // namespace

Measurement::Measurement(Source source, uint32_t seed) : generator(source, seed), histogram(DetectorChannels, 0)
{
}

void Measurement::advanceTo(Micros time)
{
    if (isRunning) {
        const std::optional<Micros> stopAt =
            presetSeconds ? std::optional(runStart + std::chrono::seconds(*presetSeconds)) : std::nullopt;
        const Micros until = stopAt ? std::min(time, *stopAt) : time;
        // A preset set below the time already run puts until before counted, and then nothing is
        // added.
        if (until > counted)
            generator.count(histogram, static_cast<double>((until - counted).count()) / MicrosPerSecond);
        if (stopAt && time >= *stopAt) {
            isRunning = false;
            // With a start at 0 s, counts up to 10 s and a new preset of 5, the run ends at 10 s,
            // matching the counts.
            runEnd = std::max(*stopAt, counted);
        }
    }
    counted = std::max(counted, time);
}

void Measurement::run(Micros time)
{
    advanceTo(time);
    isRunning = true;
    runStart = counted;
}

void Measurement::stop(Micros time)
{
    advanceTo(time);
    // A run already ended by its preset keeps that earlier end.
    if (isRunning)
        runEnd = counted;
    isRunning = false;
}

void Measurement::clear(Micros time)
{
    advanceTo(time);
    std::fill(histogram.begin(), histogram.end(), 0);
    runStart = counted;
    runEnd = counted;
}

void Measurement::setPreset(std::optional<uint32_t> seconds)
{
    presetSeconds = seconds;
}

bool Measurement::running() const
{
    return isRunning;
}

std::optional<uint32_t> Measurement::preset() const
{
    return presetSeconds;
}

uint32_t Measurement::elapsedSeconds() const
{
    const Micros end = isRunning ? counted : runEnd;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(end - runStart).count());
}

const Histogram& Measurement::counts() const
{
    return histogram;
}

} // namespace morvane::sim
