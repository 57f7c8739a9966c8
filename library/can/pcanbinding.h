// The library's one doorway into the CAN adapter layer: each call is passed on
// unchanged and its raw status returned.
#pragma once

#include "pcanbasic/pcanbasic.h"

#include <cstdint>

namespace morvane {

class TPCANBasic {
public:
    TPCANBasic() = delete;

    static uint32_t Initialize(uint16_t channel, uint16_t bitRate);
    static uint32_t Uninitialize(uint16_t channel);
    static uint32_t GetStatus(uint16_t channel);
    static uint32_t Read(uint16_t channel, TCANMessage& message);
    static uint32_t Write(uint16_t channel, TCANMessage& message);
    static uint32_t GetValue(uint16_t channel, uint8_t parameter, void* buffer, uint32_t bufferLength);
    // Waits without using the processor until a frame is there to read or the
    // time-out has passed. With a CAN layer that cannot wait it returns at
    // once, and the caller polls as it always has.
    static void WaitForFrame(uint16_t channel, uint32_t timeoutMicroseconds);
};

} // namespace morvane
