#include "socketcantransport.h"

#include "socketcanframes.h"

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvane::can {

namespace {

bool wouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

int openBound(const std::string& interfaceName)
{
    const int fd = ::socket(PF_CAN, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, CAN_RAW);
    if (fd < 0)
        return -1;
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = static_cast<int>(if_nametoindex(interfaceName.c_str()));
    if (address.can_ifindex == 0
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

uint32_t SocketCanTransport::open(const std::string& interfaceName,
                                  std::unique_ptr<CanTransport>& transport)
{
    const int fd = openBound(interfaceName);
    if (fd < 0)
        return CanStatusNoAdapter;
    transport.reset(new SocketCanTransport(fd, interfaceName));
    return CanStatusOk;
}

SocketCanTransport::SocketCanTransport(int socket, std::string interfaceName)
    : socket(socket), interfaceName(std::move(interfaceName))
{
}

SocketCanTransport::~SocketCanTransport()
{
    ::close(socket);
}

uint32_t SocketCanTransport::read(TCANMessage& message)
{
    can_frame frame;
    while (true) {
        const ssize_t received = ::read(socket, &frame, sizeof frame);
        if (received < 0)
            return wouldBlock() ? CanStatusQueueEmpty : CanStatusBusOff;
        if (received != static_cast<ssize_t>(sizeof frame))
            continue;
        if (const auto converted = fromSocketCan(frame)) {
            message = *converted;
            return CanStatusOk;
        }
    }
}

uint32_t SocketCanTransport::write(const TCANMessage& message)
{
    const can_frame frame = toSocketCan(message);
    if (::write(socket, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame))
        return CanStatusOk;
    return wouldBlock() || errno == ENOBUFS ? CanStatusTransmitFull : CanStatusBusOff;
}

uint32_t SocketCanTransport::status()
{
    ifreq request{};
    std::strncpy(request.ifr_name, interfaceName.c_str(), IFNAMSIZ - 1);
    if (::ioctl(socket, SIOCGIFFLAGS, &request) < 0)
        return CanStatusBusOff;
    const bool carrying = (request.ifr_flags & IFF_UP) && (request.ifr_flags & IFF_RUNNING);
    return carrying ? CanStatusOk : CanStatusBusOff;
}

uint32_t SocketCanTransport::waitForFrame(std::chrono::microseconds timeout)
{
    pollfd watched{socket, POLLIN, 0};
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    const int ready = ::poll(&watched, 1, static_cast<int>(milliseconds));
    if (ready > 0)
        return CanStatusOk;
    // A signal that cut the wait short only ends it early: the caller reads and waits again.
    return ready == 0 || errno == EINTR ? CanStatusQueueEmpty : CanStatusBusOff;
}

std::optional<std::string> SocketCanTransport::versionText() const
{
    return "SocketCAN interface " + interfaceName;
}

} // namespace morvane::can
