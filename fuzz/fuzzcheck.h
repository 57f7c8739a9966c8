// What a fuzz target holds true of every input. A broken promise aborts, so
// that libFuzzer keeps the input that broke it, in release builds as well.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace morvane::fuzz {

inline void Check(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

} // namespace morvane::fuzz
