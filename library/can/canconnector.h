// The library's view of the CAN net: brings the adapter channel up, reads and
// writes single frames with a time-out, and keeps what the diagnosis shows.
#pragma once

#include "pcanbasic/pcanbasic.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace morvane {

class TCANUSBInterface;
class TLanguageManager;

class TCANConnector {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    // Initialises the channel at once, as the library does when it is loaded.
    TCANConnector(TCANUSBInterface& canInterface, TLanguageManager& language);
    virtual ~TCANConnector();
    TCANConnector(const TCANConnector&) = delete;
    TCANConnector& operator=(const TCANConnector&) = delete;

    static constexpr int32_t ResultOk = 0;
    static constexpr int32_t ResultFailed = -1;
    static constexpr int32_t ResultNoHardware = -100;
    static constexpr int32_t ResultTimeout = -103;

    void SetInitWait(int32_t milliseconds);    // clamped to 10..4000
    void SetReadTimeout(int32_t milliseconds); // clamped to 10..4000
    // The clock the waits are measured by: the steady clock, unless a test
    // puts the simulated bus's virtual clock in its place.
    void SetClock(TClock clock);
    void Initialize();
    int32_t EnsureReady();
    int32_t Connect();
    int32_t Close();
    int32_t CheckBus();
    // Waits up to ReadTimeout for one frame, leaving the processor free
    // meanwhile where the CAN layer can wait for frames.
    int32_t Read(TCANMessage& message);
    int32_t Write(const TCANMessage& message);
    // Drops every frame already waiting, without waiting for more, so that a
    // reply that came after its time-out cannot answer the next request. The
    // diagnostic fields are left as they are.
    void DiscardPending();

    const std::u16string DriverName = u"PCAN_USB.SYS";
    std::u16string NetName = u"NO NET";
    uint8_t HwAvailable = 0;
    uint8_t Connected = 0;
    int32_t InitWait = 2000;
    int32_t ReadTimeout = 200;
    std::chrono::steady_clock::time_point WaitStart;
    std::chrono::steady_clock::duration WaitElapsed{};
    std::chrono::steady_clock::duration WaitLimit{};
    std::u16string StatusText;
    std::u16string VersionText;
    const uint16_t BitRate = CanBitRate500K;
    int32_t BusStatus = -1;
    int32_t LastResult = -1;
    std::u16string FunctionName = u"none";

private:
    bool ReadVersion();
    void WaitForGoodBus();
    bool LooksGood();
    bool ReadBeforeLimit(TCANMessage& message);
    bool TryRead(TCANMessage& message);
    bool LimitPassed();
    void MarkInvalid();

    TCANUSBInterface& canInterface;
    TLanguageManager& language;
    TClock clock = std::chrono::steady_clock::now;
};

} // namespace morvane
