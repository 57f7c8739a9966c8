// The far end of the SocketCAN back end's stand-in descriptor, answering: a
// thread of its own answers every request through simulated instruments on a
// virtual bus of its own, so the frames are the ones the sim back end would
// give. Tests add what a CAN interface delivers besides: error frames,
// records of other lengths, and an end that is gone.
#pragma once

#include "platform/pcanbasic/socketcanfarend.h"
#include "simulator/virtualbus.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane::can::test {

class SocketCanPeer {
public:
    // Hands one end of a new socketpair to libpcanbasic.so as its SocketCAN
    // stand-in and starts answering on the other. The bus runs on its
    // virtual clock until told otherwise.
    explicit SocketCanPeer(const std::vector<sim::InstrumentConfig>& instruments = sim::defaultInstruments());
    // Hangs up and takes the stand-in back.
    ~SocketCanPeer();
    SocketCanPeer(const SocketCanPeer&) = delete;
    SocketCanPeer& operator=(const SocketCanPeer&) = delete;

    // Runs call on the instruments' bus, never while a request is being answered.
    template <typename Call>
    auto withBus(Call call)
    {
        std::lock_guard lock(guard);
        return call(bus);
    }
    // Sends records now, ahead of any answer still to come.
    void send(const std::vector<Record>& records);
    // Sends the records right after the next `frames` frames of the answers.
    void insertAfter(std::size_t frames, std::vector<Record> records);
    // The frames of the answers sent so far, in order, without inserted records.
    std::vector<sim::Frame> answered();
    // Closes this end, as an adapter that is unplugged; answers no more.
    void hangUp();
    // Closes this end when the next request comes, instead of answering it,
    // as an adapter unplugged while the layer waits for the reply.
    void hangUpAtNextRequest();

private:
    void serve();
    bool hangsUpNow();
    void answer(const sim::Frame& request);
    bool takeAnswers(std::vector<sim::Frame>& frames);
    void forward(const sim::Frame& frame);

    SocketCanFarEnd end;
    std::mutex guard; // the bus, the insertion, the log of answers and the hang-up
    sim::VirtualBus bus;
    std::size_t insertCountdown = 0;
    std::vector<Record> inserted;
    std::vector<sim::Frame> answers;
    bool hangUpPending = false;
    std::thread server;
};

} // namespace morvane::can::test
