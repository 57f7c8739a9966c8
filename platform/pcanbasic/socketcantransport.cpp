#include "pcanbasic/socketcantransport.h"

#include "pcanbasic/socketcanbusstate.h"
#include "pcanbasic/socketcanframes.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <cerrno>
#include <thread>
#include <utility>

namespace morvane::can {

namespace {

// status() takes in at most this many frames ahead of read(), so that asking
// for the status again and again without reading cannot grow the queue
// without bound: the rest waits on the descriptor, under the kernel's limit.
constexpr std::size_t TakeInLimit = 4096;

// The interface went away (ENODEV, ENXIO) or the descriptor's peer closed it.
bool meansGone(int error)
{
    return error == ENODEV || error == ENXIO || error == EPIPE || error == ECONNRESET || error == ENOTCONN;
}

bool meansEmpty(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

bool meansFull(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS;
}

// Beyond net.core.rmem_max only with CAP_NET_ADMIN, else as far as that
// allows. The kernel doubles the size asked for, for its bookkeeping.
void sizeReceiveBuffer(int descriptor)
{
    constexpr int asked = SocketCanTransport::ReceiveBufferBytes / 2;
    if (::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUFFORCE, &asked, sizeof asked) < 0)
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
}

} // namespace

SocketCanTransport::SocketCanTransport(FileDescriptor descriptor, const std::string& interfaceName,
                                       const ControllerStateQuery& controllerState)
    : socket(std::move(descriptor)), version("SocketCAN interface " + interfaceName)
{
    sizeReceiveBuffer(socket.get());
    while (takeIn() == CanStatusOk) {}
    received.clear();
    busState = busStateOfController(controllerState());
}

uint32_t SocketCanTransport::read(TCANMessage& message)
{
    const uint32_t status = fetch();
    if (status != CanStatusOk)
        return status;
    message = received.front();
    received.pop_front();
    return CanStatusOk;
}

// A send that finds the other end gone takes the report of it: the records
// sent before are still read.
uint32_t SocketCanTransport::write(const TCANMessage& message)
{
    if (otherEnd != OtherEnd::There)
        return CanStatusDriverFailed;
    const can_frame frame = toSocketCan(message);
    // MSG_NOSIGNAL: a peer that has closed its end must not end the program.
    const ssize_t sent = ::send(socket.get(), &frame, sizeof frame, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent == static_cast<ssize_t>(sizeof frame))
        return CanStatusOk;
    if (sent >= 0)
        return CanStatusBusOff;
    if (meansGone(errno)) {
        otherEnd = OtherEnd::Leaving;
        return CanStatusDriverFailed;
    }
    return meansFull(errno) ? CanStatusTransmitFull : CanStatusBusOff;
}

uint32_t SocketCanTransport::status()
{
    while (received.size() < TakeInLimit && takeIn() == CanStatusOk) {}
    return otherEnd == OtherEnd::There ? busState : CanStatusBusOff;
}

uint32_t SocketCanTransport::waitForFrame(std::chrono::microseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fetch() != CanStatusOk) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= left.zero())
            return CanStatusQueueEmpty;
        if (otherEnd == OtherEnd::Gone) {
            std::this_thread::sleep_for(left);
            return CanStatusQueueEmpty;
        }
        const uint32_t polled = pollFor(left);
        if (polled != CanStatusOk)
            return polled;
    }
    return CanStatusOk;
}

std::optional<std::string> SocketCanTransport::versionText() const
{
    if (otherEnd != OtherEnd::There)
        return std::nullopt;
    return version;
}

int SocketCanTransport::descriptor() const
{
    return socket.get();
}

// Takes records in until a frame waits to be read: CanStatusOk then, else why
// there is none.
uint32_t SocketCanTransport::fetch()
{
    uint32_t intake = CanStatusOk;
    while (received.empty() && intake == CanStatusOk)
        intake = takeIn();
    return received.empty() ? intake : CanStatusOk;
}

// One record off the descriptor, whatever it holds, or the report that the
// other end is gone: CanStatusOk when either was there, else why neither was.
uint32_t SocketCanTransport::takeIn()
{
    if (otherEnd == OtherEnd::Gone)
        return CanStatusDriverFailed;
    can_frame frame{};
    iovec part{&frame, sizeof frame};
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    const ssize_t length = ::recvmsg(socket.get(), &header, MSG_DONTWAIT);
    if (length < 0)
        return afterFailedReceive(errno);
    goneReported = false;
    if (length == 0 && nothingLeft())
        return hungUp();
    take(frame, length == static_cast<ssize_t>(sizeof frame) && !(header.msg_flags & MSG_TRUNC));
    return CanStatusOk;
}

// A record of another length than a classic frame's is skipped.
void SocketCanTransport::take(const can_frame& frame, bool classicFrame)
{
    if (classicFrame && (frame.can_id & CAN_ERR_FLAG))
        busState = busStateAfter(busState, frame);
    else if (const auto message = classicFrame ? fromSocketCan(frame) : std::nullopt)
        received.push_back(*message);
}

// A socket reports that the other end went away ahead of the records that
// came before, once: those are still taken in, and the session ends when
// none is left. The same report twice running ends it too.
uint32_t SocketCanTransport::afterFailedReceive(int error)
{
    const bool reportedBefore = std::exchange(goneReported, meansGone(error));
    if (goneReported && !reportedBefore) {
        otherEnd = OtherEnd::Leaving;
        return CanStatusOk;
    }
    if (goneReported || otherEnd == OtherEnd::Leaving)
        return hungUp();
    return meansEmpty(error) ? CanStatusQueueEmpty : CanStatusBusOff;
}

// A record of no bytes reads as 0, as the end of the records does once the
// other end has hung up: the end only when nothing but such records is left.
bool SocketCanTransport::nothingLeft() const
{
    pollfd watched{socket.get(), POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0 || !(watched.revents & (POLLRDHUP | POLLHUP)))
        return false;
    int queued = 0;
    return ::ioctl(socket.get(), FIONREAD, &queued) < 0 || queued == 0;
}

uint32_t SocketCanTransport::hungUp()
{
    otherEnd = OtherEnd::Gone;
    return CanStatusDriverFailed;
}

// CanStatusOk when there may be something to take in, CanStatusQueueEmpty
// when the time passed without, CanStatusBusOff when poll() failed. A signal
// only cuts the poll short: the caller polls again for the time left.
uint32_t SocketCanTransport::pollFor(std::chrono::steady_clock::duration timeout)
{
    pollfd watched{socket.get(), POLLIN, 0};
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    const int ready = ::poll(&watched, 1, static_cast<int>(milliseconds));
    if (ready > 0 || (ready < 0 && errno == EINTR))
        return CanStatusOk;
    return ready == 0 ? CanStatusQueueEmpty : CanStatusBusOff;
}

} // namespace morvane::can
