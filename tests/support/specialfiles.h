// Files that are no regular files, for code that has to refuse them at once:
// a named pipe, whose plain open waits until some process writes to it, and
// a socket.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace morvane::test {

// A named pipe that cannot hang a test: should the code under test still
// wait in opening or reading it after GuardTime, a watcher opens the pipe's
// writing end and closes it again, which lets the reader go on with an empty
// read, and Released() tells the test that the reader had waited.
class TNamedPipe {
public:
    static constexpr std::chrono::seconds GuardTime{10};

    explicit TNamedPipe(std::string path) : path(std::move(path))
    {
        made = ::mkfifo(this->path.c_str(), 0600) == 0;
        watcher = std::thread([this] { Watch(); });
    }
    ~TNamedPipe()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        watcher.join();
        ::unlink(path.c_str());
    }
    TNamedPipe(const TNamedPipe&) = delete;
    TNamedPipe& operator=(const TNamedPipe&) = delete;

    bool Made() const { return made; }
    bool Released() const { return released; }

private:
    // Opening the writing end without waiting succeeds only while a reader
    // holds the pipe open, that is while it waits on it.
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        auto next = std::chrono::steady_clock::now() + GuardTime;
        while (!wake.wait_until(lock, next, [this] { return done; })) {
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                released = true;
                ::close(writer);
            }
            next = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        }
    }

    std::string path;
    bool made = false;
    std::atomic<bool> released{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread watcher;
};

// A Unix socket bound to a name in the file system while it lives.
class TBoundSocket {
public:
    explicit TBoundSocket(const std::string& path) : path(path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (handle < 0 || path.size() >= sizeof(address.sun_path)) {
            return;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        bound = ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~TBoundSocket()
    {
        if (handle >= 0) {
            ::close(handle);
        }
        ::unlink(path.c_str());
    }
    TBoundSocket(const TBoundSocket&) = delete;
    TBoundSocket& operator=(const TBoundSocket&) = delete;

    bool Bound() const { return bound; }

private:
    std::string path;
    int handle = -1;
    bool bound = false;
};

} // namespace morvane::test
