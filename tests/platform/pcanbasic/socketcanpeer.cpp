#include "platform/pcanbasic/socketcanpeer.h"

#include "pcanbasic/socketcanaccess.h"

#include <linux/can/error.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace morvane::can::test {

namespace {

// Longer than any wait for a frame already on the wire.
constexpr sim::Micros HandOverWait = std::chrono::seconds(1);

// Exactly what the layer sent: identifier with its flags, length as given.
sim::Frame frameOf(const can_frame& record)
{
    sim::Frame frame;
    frame.id = record.can_id;
    frame.length = record.can_dlc;
    std::copy_n(record.data, std::min<std::size_t>(record.can_dlc, frame.data.size()), frame.data.begin());
    return frame;
}

can_frame canFrameOf(const sim::Frame& frame)
{
    can_frame record{};
    record.can_id = frame.id;
    record.can_dlc = frame.length;
    std::copy_n(frame.data.begin(), frame.length, record.data);
    return record;
}

void sendRecord(int end, const Record& record)
{
    ::send(end, record.data(), record.size(), MSG_NOSIGNAL);
}

} // namespace

Record recordOf(const can_frame& frame)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&frame);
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

SocketCanPeer::SocketCanPeer(const std::vector<sim::InstrumentConfig>& instruments) : bus(instruments)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) < 0)
        throw std::runtime_error("no socketpair");
    PcanSocketCanStandIn(ends[0]);
    end = ends[1];
    bus.setRealTime(false);
    server = std::thread(&SocketCanPeer::serve, this);
}

SocketCanPeer::~SocketCanPeer()
{
    hangUp();
    PcanSocketCanStandIn(-1);
}

void SocketCanPeer::send(const std::vector<Record>& records)
{
    for (const Record& record : records)
        sendRecord(end, record);
}

void SocketCanPeer::insertAfter(std::size_t frames, std::vector<Record> records)
{
    std::lock_guard lock(guard);
    insertCountdown = frames;
    inserted = std::move(records);
}

std::vector<sim::Frame> SocketCanPeer::answered()
{
    std::lock_guard lock(guard);
    return answers;
}

// Shutting the socket down wakes the thread from its receive and ends it.
void SocketCanPeer::hangUp()
{
    if (end < 0)
        return;
    ::shutdown(end, SHUT_RDWR);
    server.join();
    ::close(end);
    end = -1;
}

void SocketCanPeer::hangUpAtNextRequest()
{
    std::lock_guard lock(guard);
    hangUpPending = true;
}

void SocketCanPeer::serve()
{
    can_frame request;
    for (;;) {
        const ssize_t length = ::recv(end, &request, sizeof request, 0);
        if (length <= 0)
            return;
        if (hangsUpNow()) {
            ::shutdown(end, SHUT_RDWR);
            return;
        }
        if (length == static_cast<ssize_t>(sizeof request))
            answer(frameOf(request));
    }
}

bool SocketCanPeer::hangsUpNow()
{
    std::lock_guard lock(guard);
    return std::exchange(hangUpPending, false);
}

void SocketCanPeer::answer(const sim::Frame& request)
{
    withBus([&](sim::VirtualBus& b) { return b.write(request); });
    std::vector<sim::Frame> frames;
    while (takeAnswers(frames))
        std::for_each(frames.begin(), frames.end(), [this](const sim::Frame& f) { forward(f); });
}

// The frames the bus hands over next: at once on the virtual clock, and on
// the real one as a USB adapter would, once they have crossed the wire.
bool SocketCanPeer::takeAnswers(std::vector<sim::Frame>& frames)
{
    std::lock_guard lock(guard);
    frames.clear();
    if (!bus.framesPending())
        return false;
    bus.waitForFrame(HandOverWait);
    sim::Frame frame;
    while (bus.read(frame) == 0)
        frames.push_back(frame);
    return true;
}

void SocketCanPeer::forward(const sim::Frame& frame)
{
    std::vector<Record> due;
    {
        std::lock_guard lock(guard);
        if (!inserted.empty() && insertCountdown-- == 0)
            due = std::exchange(inserted, {});
        answers.push_back(frame);
    }
    send(due);
    sendRecord(end, recordOf(canFrameOf(frame)));
}

} // namespace morvane::can::test
