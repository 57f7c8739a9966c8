// The far end of the SocketCAN back end's stand-in: one end of a new
// socketpair(AF_UNIX, SOCK_SEQPACKET), the other handed to libpcanbasic.so in
// place of a raw CAN socket. It answers nothing by itself: the peer answers
// through it, and a test that plays the far end itself sends on it, reads
// from it and closes it.
#pragma once

#include <linux/can.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace morvane::can::test {

// MORVANE_CAN for the SocketCAN back end on the stand-in: an interface that
// does not exist, so that without a stand-in nothing opens.
constexpr const char* StandInSetting = "socketcan:mv-peer0";

// One record as it crosses the socketpair.
using Record = std::vector<uint8_t>;
Record recordOf(const can_frame& frame);
// An error frame as a CAN controller's driver sends it: the error classes, and
// for a controller error what it reports in data byte 1.
can_frame errorFrame(canid_t errorClass, uint8_t controller = 0);
can_frame dataFrame(canid_t id, std::initializer_list<uint8_t> bytes);

class SocketCanFarEnd {
public:
    // Makes the pair and hands its other end over.
    SocketCanFarEnd();
    // Closes this end, if still open, and takes the stand-in back.
    ~SocketCanFarEnd();
    SocketCanFarEnd(const SocketCanFarEnd&) = delete;
    SocketCanFarEnd& operator=(const SocketCanFarEnd&) = delete;

    int get() const;
    bool open() const;
    // The descriptor handed over, which the layer keeps while this end
    // lives: a test may look at the socket's options through it. The layer
    // works on copies of its own.
    int handedOver() const;
    void send(const std::vector<Record>& records) const;
    // The records the layer has written and this end not yet read.
    std::size_t drain() const;
    // Hangs up both ways; a thread waiting to receive on this end wakes.
    void shutdown() const;
    void close();

private:
    int end = -1;
    int near = -1;
};

} // namespace morvane::can::test
