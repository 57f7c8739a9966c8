/*
 * Plays both sides of a CAN bus in one object. A written request crosses the line, the addressed
 * instrument answers it at the time of crossing, a configured fault may alter or delay the answer,
 * and the resulting frames wait on the line until read takes them. One clock times all of this,
 * either following real time or moved on by the frames read and by advance. Replies held back as
 * late are kept apart from the line until a bus status query after an empty read, or the next
 * successful write, releases them.
 */
#include "simulator/virtualbus.h"

#include "canbase/canstatus.h"
#include "simulator/busclock.h"
#include "simulator/busline.h"
#include "simulator/faulttable.h"
#include "simulator/instrument.h"
#include "wire/wireformat.h"

#include <algorithm>
#include <thread>

namespace morvane::sim {

struct VirtualBus::Impl {
    BusClock clock;
    BusLine line;
    std::vector<Instrument> instruments;
    FaultTable faults;
    std::vector<Frame> requests;
    std::vector<Frame> heldBack; // late replies, waiting for the requester to give up
    bool readInVain = false;     // an empty read since the last request
    uint32_t busStatus = CanStatusOk;
    bool writeFails = false;
    bool adapterMissing = false;
    bool versionFails = false;

    Instrument* find(uint8_t node);
    Instrument* addressee(const Frame& request);
    void answer(const Frame& request, Micros crossed);
    void logRequest(const Frame& request);
    void releaseHeldBack();
};

void VirtualBus::Impl::releaseHeldBack()
{
    // All late frames get the release time, not the time at which their request crossed the bus.
    const Micros now = clock.now();
    for (const Frame& late : heldBack)
        line.deliver(late, now);
    heldBack.clear();
}

void VirtualBus::Impl::logRequest(const Frame& request)
{
    // Dropping the older half at once avoids shifting the whole log on each write: at 8192 entries
    // the oldest 4096 go, and the new request makes 4097.
    if (requests.size() == RequestLogLimit)
        requests.erase(requests.begin(), requests.begin() + RequestLogLimit / 2);
    requests.push_back(request);
}

// The pointer stays valid because the instruments are added only in the constructor.
Instrument* VirtualBus::Impl::find(uint8_t node)
{
    const auto found =
        std::find_if(instruments.begin(), instruments.end(), [node](const Instrument& i) { return i.node() == node; });
    return found == instruments.end() ? nullptr : &*found;
}

Instrument* VirtualBus::Impl::addressee(const Frame& request)
{
    const auto found = std::find_if(instruments.begin(), instruments.end(),
                                    [&](const Instrument& i) { return wire::CanIdRequest(i.node()) == request.id; });
    // An empty frame carries no command byte, so it has no addressee even when its identifier
    // matches, as 0x210 does for node 1.
    return found == instruments.end() || request.length == 0 ? nullptr : &*found;
}

void VirtualBus::Impl::answer(const Frame& request, Micros crossed)
{
    Instrument* instrument = addressee(request);
    const uint8_t command = request.data[0];
    const NodeFault fault = instrument ? faults.lookup(instrument->node(), command) : NodeFault::None;
    // An absent instrument is left out before it sees the request, so the command does not change
    // its state. With a late reply the command is still carried out on time, and only the frames
    // wait.
    if (!instrument || fault == NodeFault::Absent)
        return;
    Response response = instrument->answer(request, crossed);
    applyFault(fault, response, instrument->node());
    // Bulk frames go ahead of the reply, because the reply closes a spectrum transfer and must
    // arrive last.
    std::vector<Frame> frames = response.bulk;
    if (response.reply)
        frames.push_back(*response.reply);
    if (fault == NodeFault::LateReply) {
        heldBack.insert(heldBack.end(), frames.begin(), frames.end());
        return;
    }
    for (const Frame& frame : frames)
        line.deliver(frame, crossed);
}

VirtualBus::VirtualBus(std::vector<InstrumentConfig> instruments) : impl(std::make_unique<Impl>())
{
    for (const InstrumentConfig& config : instruments)
        impl->instruments.emplace_back(config);
}

VirtualBus::~VirtualBus() = default;

uint32_t VirtualBus::write(const Frame& frame)
{
    // A refused write is not logged, releases no late replies and leaves the record of an empty
    // read as it was.
    if (impl->writeFails)
        return CanStatusTransmitFull;
    impl->logRequest(frame);
    // Late replies must go onto the line before the new request is carried and answered, so that
    // the requester meets the stale reply first.
    impl->releaseHeldBack();
    // Cleared for the new request, otherwise a status query could release its late reply before
    // any read had come up empty.
    impl->readInVain = false;
    impl->answer(frame, impl->line.carry(frame, impl->clock.now()));
    return CanStatusOk;
}

uint32_t VirtualBus::read(Frame& frame)
{
    // Only real time sets a limit on arrival; on the virtual clock the next frame can be taken at
    // once, and reading it moves the clock to its arrival.
    const auto arrivedBy = impl->clock.realTime() ? std::optional(impl->clock.now()) : std::nullopt;
    const auto taken = impl->line.take(arrivedBy);
    if (!taken) {
        impl->readInVain = true;
        return CanStatusQueueEmpty;
    }
    impl->clock.reach(taken->arrival);
    frame = taken->frame;
    return CanStatusOk;
}

uint32_t VirtualBus::waitForFrame(Micros timeout)
{
    if (impl->clock.realTime()) {
        const Micros now = impl->clock.now();
        const std::optional<Micros> handOver = impl->line.handOver();
        // A hand-over 300 µs ahead with a time-out of 1000 µs sleeps 300 µs. A hand-over already
        // past gives a negative duration, which does not sleep.
        std::this_thread::sleep_for(std::min(handOver.value_or(now + timeout), now + timeout) - now);
    }
    const std::optional<Micros> next = impl->line.nextArrival();
    // Checked again after the sleep, since the time-out may have come first. On the virtual clock
    // a frame still on the wire counts as there.
    const bool arrived = next && (!impl->clock.realTime() || *next <= impl->clock.now());
    return arrived ? CanStatusOk : CanStatusQueueEmpty;
}

bool VirtualBus::framesPending() const
{
    return impl->line.nextArrival().has_value();
}

uint32_t VirtualBus::busStatus()
{
    // The query itself acts as the sign that the requester gave up, so this method can put frames
    // on the line. The status it returns does not depend on them.
    if (impl->readInVain)
        impl->releaseHeldBack();
    return impl->busStatus;
}

bool VirtualBus::adapterMissing() const
{
    return impl->adapterMissing;
}

bool VirtualBus::versionFails() const
{
    return impl->versionFails;
}

void VirtualBus::clearReceiveQueue()
{
    impl->line.clearPending();
}

void VirtualBus::setRealTime(bool on)
{
    impl->clock.setRealTime(on);
}

Micros VirtualBus::now() const
{
    return impl->clock.now();
}

void VirtualBus::advance(Micros duration)
{
    impl->clock.advance(duration);
}

void VirtualBus::setNodeFault(uint8_t node, NodeFault fault, uint8_t command)
{
    impl->faults.set(node, fault, command);
}

void VirtualBus::setBusStatus(uint32_t status)
{
    impl->busStatus = status;
}

void VirtualBus::setWriteFails(bool on)
{
    impl->writeFails = on;
}

void VirtualBus::setAdapterMissing(bool on)
{
    impl->adapterMissing = on;
}

void VirtualBus::setVersionFails(bool on)
{
    impl->versionFails = on;
}

void VirtualBus::setBatteryLow(uint8_t node, bool on)
{
    // A node without an instrument is ignored here and in the two setters below.
    if (Instrument* instrument = impl->find(node))
        instrument->setBatteryLow(on);
}

void VirtualBus::setTimesNoData(uint8_t node, bool on)
{
    if (Instrument* instrument = impl->find(node))
        instrument->setTimesNoData(on);
}

void VirtualBus::setGroup(uint8_t node, uint8_t group)
{
    if (Instrument* instrument = impl->find(node))
        instrument->setGroup(group);
}

const std::vector<Frame>& VirtualBus::requests() const
{
    return impl->requests;
}

void VirtualBus::clearRequests()
{
    impl->requests.clear();
}

std::optional<InstrumentStatus> VirtualBus::instrument(uint8_t node) const
{
    Instrument* instrument = impl->find(node);
    if (!instrument)
        return std::nullopt;
    return instrument->status(impl->clock.now());
}

std::vector<uint32_t> VirtualBus::spectrum(uint8_t node) const
{
    Instrument* instrument = impl->find(node);
    return instrument ? instrument->spectrum(impl->clock.now()) : std::vector<uint32_t>();
}

} // namespace morvane::sim
