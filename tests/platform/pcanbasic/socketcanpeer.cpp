#include "platform/pcanbasic/socketcanpeer.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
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

} // namespace

SocketCanPeer::SocketCanPeer(const std::vector<sim::InstrumentConfig>& instruments) : bus(instruments)
{
    bus.setRealTime(false);
    server = std::thread(&SocketCanPeer::serve, this);
}

SocketCanPeer::~SocketCanPeer()
{
    hangUp();
}

void SocketCanPeer::send(const std::vector<Record>& records)
{
    end.send(records);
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
    if (!end.open())
        return;
    end.shutdown();
    server.join();
    end.close();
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
        const ssize_t length = ::recv(end.get(), &request, sizeof request, 0);
        if (length <= 0)
            return;
        if (hangsUpNow()) {
            end.shutdown();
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
    due.push_back(recordOf(canFrameOf(frame)));
    send(due);
}

} // namespace morvane::can::test
