// One instrument found on the bus: its records as last read or sent, its
// spectrum, and the recording time carried over the runs of one measurement.
#pragma once

#include "morvane_records.h"

#include <cstdint>

namespace morvane {

class TCANConnector;

class TMorvaneDevice {
public:
    TMorvaneDevice(TCANConnector& connector, uint8_t node);
    TMorvaneDevice(const TMorvaneDevice&) = delete;
    TMorvaneDevice& operator=(const TMorvaneDevice&) = delete;

    static constexpr uint8_t UnreadDeviceType = 255;

    int32_t ReadDescription(); // 0, or -1 when LastError is set
    int32_t ReadSpectrum();    // 0, or -1 when LastError is set
    int32_t Refresh();         // 0; -1 description not read; -2 spectrum not read
    // 0; -2 refused or failed, records read again; -1 the read-back failed too.
    int32_t Setup(const TDeviceSetup& setup);
    // The outcome is LastError and State.Running.
    void Start();
    void Stop();
    void Continue();

    const uint8_t Node;
    uint8_t LastError = 0;
    TDeviceDescription Description{0, UnreadDeviceType, 0};
    TDeviceState State{};
    TDeviceSetup CurrentSetup{};
    int32_t AccumulatedSeconds = 0; // recording seconds of the runs finished since the last start
    TSpectrumBuffer Spectrum{};
    TSpectrumBuffer* const SpectrumPtr = &Spectrum;

private:
    // The seconds of the run just ended (in State.RecordingTime) join the
    // finished runs, and the reported time becomes their total.
    void AddFinishedRun();
    void NoteRunning();
    uint32_t FinishedRuns() const; // AccumulatedSeconds as a recording time

    TCANConnector& connector;
    // Set while a run that the stored state has shown running has not yet been
    // added to AccumulatedSeconds, so that a run that ended by itself at its
    // preset time is counted when a spectrum read finds it stopped, and a run
    // that a continue replaces is counted by the continue.
    bool runUncounted = false;
};

} // namespace morvane
