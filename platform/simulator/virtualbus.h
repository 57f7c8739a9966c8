// Simulated 73xx instruments on a virtual CAN bus. The sim back end of
// libpcanbasic.so plugs one of these in where a real adapter would be; the
// tests drive it directly to control time and to inject faults.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::sim {

using Micros = std::chrono::microseconds;

struct Frame {
    uint32_t id = 0;
    uint8_t length = 0;
    std::array<uint8_t, 8> data{};
};

enum class Source : uint8_t { Cs137, Co60, Am241 };

struct InstrumentConfig {
    uint8_t node = 1;
    uint8_t deviceType = 0; // 0..5: 7311-0, 7321-0, 7331-0, 7311-1, 7321-1, 7331-1
    uint16_t serialNumber = 0;
    uint8_t group = 16;
    Source source = Source::Cs137;
    uint32_t seed = 1;

    bool operator==(const InstrumentConfig&) const = default;
};

// The instruments of plain MORVANE_CAN=sim.
constexpr std::string_view DefaultInstrumentList = "1=7331-1/1201,2=7321-0/1202,5=7311-1/1205";

// "7311-0" to "7331-1" for device types 0 to 5; empty for any other type.
std::string_view modelName(uint8_t deviceType);

// "NODE=MODEL/SERIAL,..." as in MORVANE_CAN=sim:LIST. On a malformed list the
// result is empty and error says what is wrong. Each instrument gets the source
// of its node (1 Cs-137, 2 Co-60, 5 Am-241, ...) and its serial number as seed.
std::optional<std::vector<InstrumentConfig>> parseInstrumentList(std::string_view list, std::string& error);
// The instruments of plain MORVANE_CAN=sim: 1=7331-1/1201, 2=7321-0/1202, 5=7311-1/1205.
std::vector<InstrumentConfig> defaultInstruments();

enum class NodeFault : uint8_t {
    None,
    Absent,          // never answers
    LateReply,       // answers only after the requester gave up: the reply is held back
                     // until the requester, having read in vain, asks for the bus status
                     // (as it does when its wait ends), or at the latest
                     // and crosses the bus just before the next request
    WrongClass,      // answers in a frame outside the reply class (a bulk data identifier)
    UnexpectedReply, // answers with a reply code that no command expects
    BulkCutShort,    // a spectrum transfer stops half way, without its end reply
    BulkTooLong,     // a spectrum transfer sends more than 16384 payload bytes, then its end reply
};
constexpr uint8_t AnyCommand = 0xFF;

// What an instrument holds, for tests to check the effect of commands.
struct InstrumentStatus {
    uint8_t deviceConfig = 0; // resolution bits 0-3, delay code - 1 in bits 4-5, width code in 6-7
    uint16_t offset = 0;
    uint8_t statusFlags = 0; // 0x01 running, 0x02 battery low, 0x04 data valid, 0x08 overflow, 0x10 preset set
    uint32_t presetSeconds = 0;
    uint32_t elapsedSeconds = 0;
    std::array<uint8_t, 6> startTime{}; // second, minute, hour, day, month, year code as CmdRun sent them
};

class VirtualBus {
public:
    explicit VirtualBus(std::vector<InstrumentConfig> instruments);
    ~VirtualBus();
    VirtualBus(const VirtualBus&) = delete;
    VirtualBus& operator=(const VirtualBus&) = delete;

    // The adapter's side.
    uint32_t write(const Frame& frame); // 0, or the failing status while writes fail
    uint32_t read(Frame& frame);        // 0, or 0x20 when nothing has arrived yet
    // Sleeps until the adapter hands over the next frame (see AdapterHandOver)
    // or the time-out has passed, whichever is first: 0 when a frame is there
    // to read, else 0x20. On the virtual clock it returns at once, without
    // moving the clock.
    uint32_t waitForFrame(Micros timeout);
    // Frames for the adapter that it has not read yet, arrived or still on
    // the wire; a stand-in for the adapter forwards them until there are none.
    bool framesPending() const;
    uint32_t busStatus(); // 0, or what setBusStatus left
    bool adapterMissing() const;
    bool versionFails() const;
    // The adapter was initialised again: frames it has not read yet are gone.
    // Replies an instrument holds back stay with the instrument.
    void clearReceiveQueue();

    // Time. Real time is on by default: a frame arrives no earlier than a
    // 500 kbit/s bus could carry it. Off, the bus runs on a virtual clock that
    // each delivered frame moves on by its bus time and that advance() moves on
    // by hand; measurement time then follows the virtual clock too.
    void setRealTime(bool on);
    Micros now() const;
    void advance(Micros duration);

    // Fault injection.
    void setNodeFault(uint8_t node, NodeFault fault, uint8_t command = AnyCommand);
    void setBusStatus(uint32_t status); // a bus that stays bad: 0x4, 0x8 or 0x10
    void setWriteFails(bool on);
    void setAdapterMissing(bool on);
    void setVersionFails(bool on); // the adapter's driver gives no version text
    void setBatteryLow(uint8_t node, bool on);
    void setTimesNoData(uint8_t node, bool on); // CmdReadTimes answered with ReplyNoData
    void setGroup(uint8_t node, uint8_t group); // the group ReplyIdentify names

    // Inspection.
    // The frames written, in order; only the latest RequestLogLimit are kept, so
    // that a program running for days does not grow without bound.
    static constexpr std::size_t RequestLogLimit = 8192;
    const std::vector<Frame>& requests() const;
    void clearRequests();
    std::optional<InstrumentStatus> instrument(uint8_t node) const;
    // The counts the instrument holds now, one per channel of its resolution.
    std::vector<uint32_t> spectrum(uint8_t node) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace morvane::sim
