// A SocketCAN interface by its name: the one step that needs a real CAN
// interface. It opens a raw CAN socket bound to the interface, asks the
// kernel for its controller's state at the start and the interface for its
// flags; the frame I/O is the transport's.
#pragma once

#include "pcanbasic/socketcantransport.h"

#include <memory>

namespace morvane::can {

class SocketCanInterface : public SocketCanTransport {
public:
    // CanStatusNoAdapter when the kernel has no CAN or the interface is missing.
    static uint32_t open(const std::string& interfaceName, std::unique_ptr<CanTransport>& transport);

    // An interface that is down, or has lost its carrier as a controller does
    // at bus-off, reads as bus off; else the controller's state at the start
    // as its error frames have changed it since.
    uint32_t status() override;

private:
    SocketCanInterface(FileDescriptor socket, std::string interfaceName);

    std::string interfaceName;
};

} // namespace morvane::can
