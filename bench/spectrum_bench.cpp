// The library as a user's program calls it, at the speed of a real 500 kbit/s
// bus, on each CAN back end: the simulated bus, and SocketCAN on a socketpair
// whose far end answers through the same simulated instruments, handing their
// frames over as a USB adapter does:
// - one full spectrum read of 4096 channels of 32 bits, with refresh, against
//   the time the frames it exchanges take on such a bus (read_per_bus), and
//   the processor time it takes against its wall time (cpu_per_wall);
// - a bus scan of the 15 nodes, three of which answer, with the default reply
//   time-out, and the processor time it takes against its wall time.
// cpu_per_wall is the whole process's; caller_cpu_per_wall the calling
// thread's alone, the library's part: on the SocketCAN path the rest is the
// peer's thread, standing in for the adapter and the kernel.
// Every repetition on either back end starts from instruments just switched
// on. A repetition that fails makes the run end with a non-zero exit code.
#include "MorvaneAPI32.h"
#include "pcanbasic/simaccess.h"
#include "platform/pcanbasic/socketcanpeer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using morvane::sim::VirtualBus;

constexpr int32_t Node = 1; // a 7331-1: 32-bit counts
constexpr int32_t SpectrumReplyTimeoutMs = 20;
constexpr int32_t DefaultReplyTimeoutMs = 200;
constexpr int32_t AnsweringNodes = 3; // plain MORVANE_CAN=sim

bool anyFailed = false;

// The repetition ends here, and the run will end with a failure.
void Fail(benchmark::State& state, const char* reason)
{
    anyFailed = true;
    state.SkipWithError(reason);
}

// The instruments of the simulated bus outlive a re-initialisation, as real
// ones do; they are switched off first, as a new peer's are on SocketCAN.
class TSimulatedBackend {
public:
    bool Initialize()
    {
        PcanDropSimulatedBus();
        setenv("MORVANE_CAN", "sim", 1);
        return MorvaneCANUSBInit() == 0 && PcanSimulatedBus() != nullptr;
    }

    template <typename Call>
    auto WithBus(Call call)
    {
        return call(*PcanSimulatedBus());
    }
};

class TSocketCanBackend {
public:
    bool Initialize()
    {
        peer = std::make_unique<morvane::can::test::SocketCanPeer>();
        setenv("MORVANE_CAN", morvane::can::test::StandInSetting, 1);
        return MorvaneCANUSBInit() == 0;
    }

    template <typename Call>
    auto WithBus(Call call)
    {
        return peer->withBus(call);
    }

private:
    std::unique_ptr<morvane::can::test::SocketCanPeer> peer;
};

// The back end initialised, its instruments found, its bus on real time.
template <typename Backend>
bool BringUp(Backend& backend, int32_t replyTimeoutMs)
{
    if (!backend.Initialize() || MorvaneSetCanBusReadTO(replyTimeoutMs) != 0) {
        return false;
    }
    backend.WithBus([](VirtualBus& bus) { bus.setRealTime(true); });
    return MorvaneNetScan() == AnsweringNodes;
}

double CallerCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and processor seconds, summed over the calls measured.
class TTimes {
public:
    template <typename Call>
    auto Measure(Call call)
    {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const double callerStart = CallerCpuSeconds();
        const auto result = call();
        caller += CallerCpuSeconds() - callerStart;
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return result;
    }

    void Report(benchmark::State& state, const char* name) const
    {
        const double calls = static_cast<double>(state.iterations());
        state.counters[std::string(name) + "_ms"] = wall / calls * 1000.0;
        state.counters["cpu_per_wall"] = cpu / wall;
        state.counters["caller_cpu_per_wall"] = caller / wall;
    }

    double Wall() const { return wall; }

private:
    double wall = 0.0;
    double cpu = 0.0;
    double caller = 0.0;
};

// The bus time of one read: on the virtual clock every frame moves the clock
// on by exactly the time it takes on the wire.
template <typename Backend>
double BusSecondsOfOneRead(Backend& backend)
{
    const auto before = backend.WithBus([](VirtualBus& bus) {
        bus.setRealTime(false);
        return bus.now();
    });
    TSpectrumBuffer* spectrum = nullptr;
    const int32_t result = MorvaneGetSpectrum(Node, 1, &spectrum);
    const auto taken = backend.WithBus([](VirtualBus& bus) {
        bus.setRealTime(true);
        return bus.now();
    }) - before;
    return result == 0 ? std::chrono::duration<double>(taken).count() : 0.0;
}

template <typename Backend>
void FullSpectrumRead(benchmark::State& state)
{
    Backend backend;
    if (!BringUp(backend, SpectrumReplyTimeoutMs) || MorvaneDeviceSetup(Node, TDeviceSetup{12, 1, 32, 0, 0, 0}) != 0 ||
        MorvaneDeviceStart(Node) != 0) {
        Fail(state, "the bus did not come up");
        return;
    }
    const double busSeconds = BusSecondsOfOneRead(backend);
    TTimes times;
    for (auto _ : state) {
        TSpectrumBuffer* spectrum = nullptr;
        const int32_t result = times.Measure([&spectrum] { return MorvaneGetSpectrum(Node, 1, &spectrum); });
        if (result != 0 || spectrum->ChannelCount != 4096) {
            Fail(state, "spectrum read failed");
            return;
        }
        benchmark::DoNotOptimize(spectrum);
    }
    times.Report(state, "read");
    state.counters["bus_ms"] = busSeconds * 1000.0;
    state.counters["read_per_bus"] = times.Wall() / static_cast<double>(state.iterations()) / busSeconds;
}

template <typename Backend>
void NetScan(benchmark::State& state)
{
    Backend backend;
    if (!BringUp(backend, DefaultReplyTimeoutMs)) {
        Fail(state, "the bus did not come up");
        return;
    }
    TTimes times;
    for (auto _ : state) {
        if (times.Measure([] { return MorvaneNetScan(); }) != AnsweringNodes) {
            Fail(state, "the scan did not find the three instruments");
            return;
        }
    }
    times.Report(state, "scan");
}

} // namespace

BENCHMARK_TEMPLATE(FullSpectrumRead, TSimulatedBackend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(10);
BENCHMARK_TEMPLATE(FullSpectrumRead, TSocketCanBackend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(10);
BENCHMARK_TEMPLATE(NetScan, TSimulatedBackend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);
BENCHMARK_TEMPLATE(NetScan, TSocketCanBackend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return anyFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
