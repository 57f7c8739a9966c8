// One simulated 73xx instrument: the instrument's side of the protocol.
#pragma once

#include "simulator/measurement.h"
#include "simulator/virtualbus.h"

#include <optional>
#include <vector>

namespace morvane::sim {

// The instruments answer on identifiers of their own inside the reply class,
// so that no reply looks like a request, and send bulk data above it.
constexpr uint32_t CanIdReplyBase = 0x300;
constexpr uint32_t CanIdBulkBase = 0x400;
constexpr uint32_t CanIdReply(uint8_t node)
{
    return CanIdReplyBase + 16u * node;
}
constexpr uint32_t CanIdBulk(uint8_t node)
{
    return CanIdBulkBase + 16u * node;
}

// The answer to an unknown command, and the reply code of the UnexpectedReply
// fault: no command of the protocol expects it.
constexpr uint8_t ReplyUnknownCommand = 0x7F;

struct Response {
    std::vector<Frame> bulk;    // spectrum data, in order
    std::optional<Frame> reply; // the closing reply frame
    bool transfer = false;      // the answer to CmdReadSpectrum
};

class Instrument {
public:
    explicit Instrument(const InstrumentConfig& config);

    uint8_t node() const;
    // The answer to a request that has crossed the bus at the given time.
    Response answer(const Frame& request, Micros time);
    InstrumentStatus status(Micros time);
    std::vector<uint32_t> spectrum(Micros time);

    void setBatteryLow(bool on);
    void setTimesNoData(bool on);
    void setGroup(uint8_t group);

private:
    using Handler = Response (Instrument::*)(const Frame& request, Micros time);
    struct CommandHandler {
        uint8_t command;
        Handler handle;
    };
    static const std::array<CommandHandler, 11> Handlers;

    Response identify(const Frame& request, Micros time);
    Response clear(const Frame& request, Micros time);
    Response run(const Frame& request, Micros time);
    Response stop(const Frame& request, Micros time);
    Response readState(const Frame& request, Micros time);
    Response setConfig(const Frame& request, Micros time);
    Response readStartTime(const Frame& request, Micros time);
    Response setPreset(const Frame& request, Micros time);
    Response clearPreset(const Frame& request, Micros time);
    Response readTimes(const Frame& request, Micros time);
    Response readSpectrum(const Frame& request, Micros time);

    void advanceTo(Micros time);
    void forgetData(Micros time);
    uint8_t statusFlags() const;
    Response reply(std::initializer_list<uint8_t> bytes) const;
    std::vector<uint32_t> heldCounts() const;

    InstrumentConfig identity;
    bool wideKind;
    uint8_t deviceConfig;
    uint16_t offset = 0;
    bool batteryLow = false;
    bool timesNoData = false;
    bool dataValid = false;
    bool overflow = false;
    std::array<uint8_t, 6> startTime{};
    Measurement measurement;
};

} // namespace morvane::sim
