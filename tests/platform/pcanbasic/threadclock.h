// What a call costs the calling thread: the processor time it used and the
// wall time it took. A wait that blocks uses next to no processor time, one
// that spins about as much as it waits, so the two tell them apart without
// depending on how fast the machine is.
#pragma once

#include <chrono>
#include <ctime>

namespace morvane::can::test {

struct Spent {
    std::chrono::nanoseconds processor;
    std::chrono::nanoseconds wall;

    // Far below what a spinning wait uses; far above what a blocking one does.
    bool blocked() const { return processor < wall / 4; }
};

inline std::chrono::nanoseconds threadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

template <typename Call>
Spent spentIn(Call call)
{
    const auto processorStart = threadProcessorTime();
    const auto wallStart = std::chrono::steady_clock::now();
    call();
    return {threadProcessorTime() - processorStart, std::chrono::steady_clock::now() - wallStart};
}

} // namespace morvane::can::test
