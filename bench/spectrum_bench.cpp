// One full spectrum read of 4096 channels of 32 bits, with refresh, on the
// simulated bus at the speed of a real 500 kbit/s bus, against the time the
// frames it exchanges take on such a bus. The waits poll without pause, so
// the CPU time of the read is shown beside its wall time.
#include "MorvaneAPI32.h"
#include "simaccess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

constexpr int32_t Node = 1; // a 7331-1: 32-bit counts
constexpr int32_t ReplyTimeoutMs = 20;

morvane::sim::VirtualBus* BringUpBus()
{
    setenv("MORVANE_CAN", "sim", 1);
    if (MorvaneCANUSBInit() != 0 || MorvaneSetCanBusReadTO(ReplyTimeoutMs) != 0) {
        return nullptr;
    }
    morvane::sim::VirtualBus* bus = PcanSimulatedBus();
    if (bus == nullptr || MorvaneNetScan() < 1 || MorvaneDeviceSetup(Node, TDeviceSetup{12, 1, 32, 0, 0, 0}) != 0 ||
        MorvaneDeviceStart(Node) != 0) {
        return nullptr;
    }
    return bus;
}

// The bus time of one read: on the virtual clock every frame moves the clock
// on by exactly the time it takes on the wire.
double BusSecondsOfOneRead(morvane::sim::VirtualBus& bus)
{
    bus.setRealTime(false);
    TSpectrumBuffer* spectrum = nullptr;
    const auto before = bus.now();
    const int32_t result = MorvaneGetSpectrum(Node, 1, &spectrum);
    const auto taken = bus.now() - before;
    bus.setRealTime(true);
    return result == 0 ? std::chrono::duration<double>(taken).count() : 0.0;
}

void FullSpectrumRead(benchmark::State& state)
{
    morvane::sim::VirtualBus* bus = BringUpBus();
    const double busSeconds = bus != nullptr ? BusSecondsOfOneRead(*bus) : 0.0;
    if (busSeconds <= 0.0) {
        state.SkipWithError("the simulated bus did not come up");
        return;
    }
    double wallSeconds = 0.0;
    for (auto _ : state) {
        TSpectrumBuffer* spectrum = nullptr;
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = MorvaneGetSpectrum(Node, 1, &spectrum);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != 0 || spectrum->ChannelCount != 4096) {
            state.SkipWithError("spectrum read failed");
            return;
        }
        benchmark::DoNotOptimize(spectrum);
    }
    const double perRead = wallSeconds / static_cast<double>(state.iterations());
    state.counters["bus_ms"] = busSeconds * 1000.0;
    state.counters["read_ms"] = perRead * 1000.0;
    state.counters["read_per_bus"] = perRead / busSeconds;
}

} // namespace

BENCHMARK(FullSpectrumRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);

BENCHMARK_MAIN();
