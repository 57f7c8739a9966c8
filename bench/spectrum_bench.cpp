// The library as a user's program calls it, on the simulated bus at the speed
// of a real 500 kbit/s bus:
// - one full spectrum read of 4096 channels of 32 bits, with refresh, against
//   the time the frames it exchanges take on such a bus (read_per_bus), and
//   the processor time it takes against its wall time (cpu_per_wall);
// - a bus scan of the 15 nodes, three of which answer, with the default reply
//   time-out, and the processor time it takes against its wall time.
#include "MorvaneAPI32.h"
#include "simaccess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int32_t Node = 1; // a 7331-1: 32-bit counts
constexpr int32_t SpectrumReplyTimeoutMs = 20;
constexpr int32_t DefaultReplyTimeoutMs = 200;
constexpr int32_t AnsweringNodes = 3; // plain MORVANE_CAN=sim

morvane::sim::VirtualBus* BringUpBus(int32_t replyTimeoutMs)
{
    setenv("MORVANE_CAN", "sim", 1);
    if (MorvaneCANUSBInit() != 0 || MorvaneSetCanBusReadTO(replyTimeoutMs) != 0) {
        return nullptr;
    }
    morvane::sim::VirtualBus* bus = PcanSimulatedBus();
    if (bus == nullptr || MorvaneNetScan() != AnsweringNodes) {
        return nullptr;
    }
    bus->setRealTime(true);
    return bus;
}

// Wall and processor seconds, summed over the calls measured.
class TTimes {
public:
    template <typename Call>
    auto Measure(Call call)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const auto result = call();
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return result;
    }

    void Report(benchmark::State& state, const char* name) const
    {
        const double calls = static_cast<double>(state.iterations());
        state.counters[std::string(name) + "_ms"] = wall / calls * 1000.0;
        state.counters["cpu_per_wall"] = cpu / wall;
    }

    double Wall() const { return wall; }

private:
    double wall = 0.0;
    double cpu = 0.0;
};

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
    morvane::sim::VirtualBus* bus = BringUpBus(SpectrumReplyTimeoutMs);
    if (bus == nullptr || MorvaneDeviceSetup(Node, TDeviceSetup{12, 1, 32, 0, 0, 0}) != 0 ||
        MorvaneDeviceStart(Node) != 0) {
        state.SkipWithError("the simulated bus did not come up");
        return;
    }
    const double busSeconds = BusSecondsOfOneRead(*bus);
    TTimes times;
    for (auto _ : state) {
        TSpectrumBuffer* spectrum = nullptr;
        const int32_t result = times.Measure([&spectrum] { return MorvaneGetSpectrum(Node, 1, &spectrum); });
        if (result != 0 || spectrum->ChannelCount != 4096) {
            state.SkipWithError("spectrum read failed");
            return;
        }
        benchmark::DoNotOptimize(spectrum);
    }
    times.Report(state, "read");
    state.counters["bus_ms"] = busSeconds * 1000.0;
    state.counters["read_per_bus"] = times.Wall() / static_cast<double>(state.iterations()) / busSeconds;
}

void NetScan(benchmark::State& state)
{
    if (BringUpBus(DefaultReplyTimeoutMs) == nullptr) {
        state.SkipWithError("the simulated bus did not come up");
        return;
    }
    TTimes times;
    for (auto _ : state) {
        if (times.Measure([] { return MorvaneNetScan(); }) != AnsweringNodes) {
            state.SkipWithError("the scan did not find the three instruments");
            return;
        }
    }
    times.Report(state, "scan");
}

} // namespace

BENCHMARK(FullSpectrumRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(10);
BENCHMARK(NetScan)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(3);

BENCHMARK_MAIN();
