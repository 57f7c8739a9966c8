// The run of one instrument on the bus clock: when it started and stopped,
// its preset, and the detector counts it has gathered.
#pragma once

#include "simulator/countgenerator.h"

#include <optional>

namespace morvane::sim {

class Measurement {
public:
    Measurement(Source source, uint32_t seed);

    // Gathers the counts up to the given time and stops a run whose elapsed
    // seconds reach the preset. Earlier times change nothing.
    void advanceTo(Micros time);
    void run(Micros time);
    void stop(Micros time);
    // Forgets the counts; a running measurement counts on from now.
    void clear(Micros time);
    void setPreset(std::optional<uint32_t> seconds);

    bool running() const;
    std::optional<uint32_t> preset() const;
    // Of the current run, or of the last one once stopped.
    uint32_t elapsedSeconds() const;
    const Histogram& counts() const;

private:
    CountGenerator generator;
    Histogram histogram;
    bool isRunning = false;
    std::optional<uint32_t> presetSeconds;
    Micros runStart{0};
    Micros runEnd{0};
    Micros counted{0}; // counts are gathered up to here
};

} // namespace morvane::sim
