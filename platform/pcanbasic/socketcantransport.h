// A CAN bus through SocketCAN: all frame I/O on a descriptor that carries
// struct can_frame records one at a time, as a raw CAN socket does. Standard
// frames only; the bus state is the controller's when the transport starts,
// then what the error frames on it report.
#pragma once

#include "pcanbasic/cantransport.h"
#include "pcanbasic/filedescriptor.h"

#include <deque>
#include <functional>

struct can_frame;

namespace morvane::can {

// The controller's state now, a value of enum can_state (linux/can/netlink.h).
using ControllerStateQuery = std::function<uint32_t()>;

class SocketCanTransport : public CanTransport {
public:
    // The receive buffer asked for the descriptor, as the kernel counts it.
    // A raw CAN socket drops every frame that comes while its receive buffer
    // is full, and one bulk frame lost spoils a whole spectrum read. The
    // kernel counts each frame's whole socket buffer against the limit, close
    // to 1 KiB on x86-64 for the frame's 16 bytes (its default of 208 KiB
    // holds a few hundred frames), and a 4096-channel spectrum of 32-bit
    // counts comes as about 2,050 frames: 4 MiB hold one whole at up to 2,000
    // bytes a frame.
    static constexpr int ReceiveBufferBytes = 4 << 20;

    // Gives the descriptor a receive buffer that holds a whole spectrum
    // transfer. Records already waiting on it are dropped: a new session of
    // the adapter starts with an empty receive queue, and with the bus state
    // of the controller's state, asked once they are dropped, since a new
    // socket's error frames tell only of the changes that come after.
    SocketCanTransport(FileDescriptor descriptor, const std::string& interfaceName,
                       const ControllerStateQuery& controllerState);

    // Error frames change the bus state; extended and remote frames, and
    // records that are not a classic CAN frame, are skipped. Once the other
    // end is gone (the interface vanished, or the descriptor's peer closed
    // it), whatever it sent before is still read, then CanStatusDriverFailed.
    uint32_t read(TCANMessage& message) override;
    // CanStatusDriverFailed once the other end is gone; CanStatusTransmitFull
    // while the send queue is full.
    uint32_t write(const TCANMessage& message) override;
    // The state the last error frame reported, bus off once the other end is
    // gone. Takes in what has arrived first, so that an error frame counts
    // before the frames queued ahead of it are read.
    uint32_t status() override;
    // Blocks in poll() until a frame is there, in whole milliseconds rounded
    // up, the time left after a signal. Once the other end is gone and
    // nothing it sent is left, nothing can come, so it just sleeps.
    uint32_t waitForFrame(std::chrono::microseconds timeout) override;
    // "SocketCAN interface IFACE"; none once the other end is gone.
    std::optional<std::string> versionText() const override;

protected:
    int descriptor() const;

private:
    // Leaving: the other end went away, and what it sent before may still
    // wait on the descriptor. Gone: nothing of it is left there.
    enum class OtherEnd { There, Leaving, Gone };

    uint32_t fetch();
    uint32_t takeIn();
    void take(const can_frame& frame, bool classicFrame);
    uint32_t afterFailedReceive(int error);
    bool nothingLeft() const;
    uint32_t hungUp();
    uint32_t pollFor(std::chrono::steady_clock::duration timeout);

    FileDescriptor socket;
    std::string version;
    std::deque<TCANMessage> received; // frames taken off the descriptor, not read yet
    uint32_t busState = CanStatusOk;
    OtherEnd otherEnd = OtherEnd::There;
    bool goneReported = false; // the last receive reported the other end gone
};

} // namespace morvane::can
