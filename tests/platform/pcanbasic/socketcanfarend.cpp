/*
 * Builds CAN frames, turns them into byte records and carries them over a socketpair. The
 * constructor passes one descriptor to PcanSocketCanStandIn and keeps the other, through which
 * sending, draining and shutting down go. SOCK_SEQPACKET keeps record boundaries, so one send on
 * either side is one receive on the other.
 */
#include "platform/pcanbasic/socketcanfarend.h"

#include "pcanbasic/socketcanaccess.h"

#include <linux/can/error.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace morvane::can::test {

Record recordOf(const can_frame& frame)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&frame);
    // The whole struct is copied, so a frame with one data byte still gives a 16-byte record.
    return Record(bytes, bytes + sizeof frame);
}

can_frame errorFrame(canid_t errorClass, uint8_t controller)
{
    can_frame frame{};
    frame.can_id = CAN_ERR_FLAG | errorClass;
    frame.can_dlc = CAN_ERR_DLC;
    frame.data[1] = controller;
    return frame;
}

can_frame dataFrame(canid_t id, std::initializer_list<uint8_t> bytes)
{
    can_frame frame{};
    frame.can_id = id;
    frame.can_dlc = static_cast<uint8_t>(bytes.size());
    // The list may hold at most eight bytes, the size of frame.data.
    std::copy(bytes.begin(), bytes.end(), frame.data);
    return frame;
}

SocketCanFarEnd::SocketCanFarEnd()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) < 0)
        throw std::runtime_error("no socketpair");
    near = ends[0];
    end = ends[1];
    PcanSocketCanStandIn(near);
}

SocketCanFarEnd::~SocketCanFarEnd()
{
    close();
    PcanSocketCanStandIn(-1);
}

int SocketCanFarEnd::get() const
{
    return end;
}

bool SocketCanFarEnd::open() const
{
    return end >= 0;
}

int SocketCanFarEnd::handedOver() const
{
    return near;
}

void SocketCanFarEnd::send(const std::vector<Record>& records) const
{
    // With MSG_NOSIGNAL, sending after the other side has closed gives an error instead of a
    // SIGPIPE that would end the test program.
    for (const Record& record : records)
        ::send(end, record.data(), record.size(), MSG_NOSIGNAL);
}

std::size_t SocketCanFarEnd::drain() const
{
    std::size_t count = 0;
    can_frame record;
    while (::recv(end, &record, sizeof record, MSG_DONTWAIT) > 0)
        ++count;
    return count;
}

void SocketCanFarEnd::shutdown() const
{
    ::shutdown(end, SHUT_RDWR);
}

void SocketCanFarEnd::close()
{
    if (end >= 0)
        ::close(end);
    // Makes a second close, such as the destructor's after a test's own, do nothing.
    end = -1;
}

} // namespace morvane::can::test
