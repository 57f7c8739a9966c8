// One back end of the adapter channel: a real bus or the simulated one.
#pragma once

#include "pcanbasic/pcanbasic.h"

#include <chrono>
#include <optional>
#include <string>

namespace morvane::can {

class CanTransport {
public:
    virtual ~CanTransport() = default;
    // Adapter statuses: 0, or why no frame was read or written.
    virtual uint32_t read(TCANMessage& message) = 0;
    virtual uint32_t write(const TCANMessage& message) = 0;
    virtual uint32_t status() = 0;
    // CanStatusOk once a frame is there to read, CanStatusQueueEmpty when the
    // time-out passed first; the processor is free meanwhile.
    virtual uint32_t waitForFrame(std::chrono::microseconds timeout) = 0;
    // What CAN_GetValue reports as the channel's version text; empty when the
    // adapter's driver cannot tell.
    virtual std::optional<std::string> versionText() const = 0;
};

} // namespace morvane::can
