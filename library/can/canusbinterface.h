// The one CAN channel the library uses: forwards each operation to the adapter
// layer, keeps the records it reads into and sends from, and turns every
// adapter status into the library's own result code.
#pragma once

#include "pcanbasic/pcanbasic.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace morvane {

constexpr std::size_t CanVersionBufferSize = 256;
using TCanVersionBuffer = std::array<uint8_t, CanVersionBufferSize>;

// Copies identifier, type, length and the first length data bytes; the other
// data bytes of the target keep their values. A length above 8 is cut to 8,
// the most the record holds.
void CopyFrame(const TCANMessage& from, TCANMessage& to);
// The adapter's 8-bit version text up to its first zero byte.
std::u16string VersionTextFromBuffer(const TCanVersionBuffer& buffer);

class TCANUSBInterface {
public:
    TCANUSBInterface() = default;
    virtual ~TCANUSBInterface() = default;
    TCANUSBInterface(const TCANUSBInterface&) = delete;
    TCANUSBInterface& operator=(const TCANUSBInterface&) = delete;

    // Only the 1 Mbit/s and 500 kbit/s codes are taken; any other keeps the previous code.
    uint32_t Init(uint16_t bitRate);
    uint32_t Uninit();
    // text is "NOVERSION" unless the adapter hands over its version text.
    uint32_t GetVersion(std::u16string& text);
    uint32_t GetStatus();
    // Does not wait; on failure message keeps every byte it had.
    uint32_t Read(TCANMessage& message);
    uint32_t Write(const TCANMessage& message);
    // Lets the processor rest until a frame is there to read or the time-out
    // has passed; its outcome is left to the next Read, so it changes no field.
    void WaitForFrame(std::chrono::steady_clock::duration timeout);

    const uint16_t Channel = CanChannelUsb1;
    uint32_t LastStatus = 0; // raw adapter status of the last call
    uint16_t BitRate = 0;
    TCANMessage ReadMessage{};
    TCANMessage WriteMessage{};
};

} // namespace morvane
