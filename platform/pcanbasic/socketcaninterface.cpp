/*
 * Opens a raw CAN socket on a named interface and wraps it in a transport whose status also
 * depends on the interface's flags. The constructor gives the base class a query for the
 * controller's state, and status() asks the base class first, then lets the flags override its
 * answer.
 */
#include "pcanbasic/socketcaninterface.h"

#include "pcanbasic/socketcanbusstate.h"
#include "pcanbasic/socketcancontrollerstate.h"

#include <linux/can/netlink.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cstring>

namespace morvane::can {

namespace {

// Non-blocking, standard frames, and the error frames that tell the bus state.
FileDescriptor openBound(const std::string& interfaceName)
{
    FileDescriptor socket(::socket(PF_CAN, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, CAN_RAW));
    if (!socket.valid())
        return socket;
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = static_cast<int>(if_nametoindex(interfaceName.c_str()));
    const can_err_mask_t errors = BusStateErrors;
    // Index 0 means that no interface has this name; bound to it, the socket would hear every CAN
    // interface. The filter is set before bind(), so no error frame is missed between the two.
    if (address.can_ifindex == 0 ||
        ::setsockopt(socket.get(), SOL_CAN_RAW, CAN_RAW_ERR_FILTER, &errors, sizeof errors) < 0 ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        return FileDescriptor();
    return socket;
}

} // namespace

uint32_t SocketCanInterface::open(const std::string& interfaceName, std::unique_ptr<CanTransport>& transport)
{
    FileDescriptor socket = openBound(interfaceName);
    if (!socket.valid())
        return CanStatusNoAdapter;
    // std::make_unique cannot reach the private constructor. On failure above, transport is left
    // as it was.
    transport.reset(new SocketCanInterface(std::move(socket), interfaceName));
    return CanStatusOk;
}

// A controller the kernel tells no state of counts as error active.
SocketCanInterface::SocketCanInterface(FileDescriptor socket, std::string interfaceName)
    : SocketCanTransport(std::move(socket), interfaceName,
                         [name = interfaceName] { return controllerStateOf(name).value_or(CAN_STATE_ERROR_ACTIVE); }),
      interfaceName(std::move(interfaceName))
{
}

uint32_t SocketCanInterface::status()
{
    // Called even if the flags then decide the answer, since it also takes waiting frames off the
    // descriptor.
    const uint32_t reported = SocketCanTransport::status();
    ifreq request{};
    std::strncpy(request.ifr_name, interfaceName.c_str(), IFNAMSIZ - 1);
    if (::ioctl(descriptor(), SIOCGIFFLAGS, &request) < 0)
        return CanStatusBusOff;
    const bool carrying = (request.ifr_flags & IFF_UP) && (request.ifr_flags & IFF_RUNNING);
    return carrying ? reported : CanStatusBusOff;
}

} // namespace morvane::can
