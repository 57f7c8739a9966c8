// A real CAN bus through a raw SocketCAN socket, non-blocking, standard
// frames. The bit rate is the interface's own (set with ip link).
#pragma once

#include "cantransport.h"

#include <memory>

namespace morvane::can {

class SocketCanTransport : public CanTransport {
public:
    // CanStatusNoAdapter when the kernel has no CAN or the interface is missing.
    static uint32_t open(const std::string& interfaceName, std::unique_ptr<CanTransport>& transport);
    ~SocketCanTransport() override;
    SocketCanTransport(const SocketCanTransport&) = delete;
    SocketCanTransport& operator=(const SocketCanTransport&) = delete;

    uint32_t read(TCANMessage& message) override;
    uint32_t write(const TCANMessage& message) override;
    // A bus that is down, or whose controller went bus-off, reads as bus off.
    uint32_t status() override;
    // poll() on the socket, in whole milliseconds rounded up.
    uint32_t waitForFrame(std::chrono::microseconds timeout) override;
    std::optional<std::string> versionText() const override;

private:
    SocketCanTransport(int socket, std::string interfaceName);

    int socket;
    std::string interfaceName;
};

} // namespace morvane::can
