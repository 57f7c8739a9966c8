// Files of this process limited to a few bytes while it lives, as on a disk
// that is full: a write past the limit fails (the signal it would raise is
// ignored meanwhile). Root is held to it as well, unlike to permissions.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace morvane::test {

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, before.rlim_max};
        active = oldHandler != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // The limit holds: a test that relies on it checks this first.
    bool Active() const { return active; }

private:
    rlimit before{};
    void (*oldHandler)(int) = SIG_DFL;
    bool active = false;
};

} // namespace morvane::test
