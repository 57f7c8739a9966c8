// The steps of one instrument operation: each step is one request and its
// reply, and the first failing step names the failure in the error byte.
#pragma once

#include "devices/deviceerrors.h"
#include "protocol/protocol.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>

namespace morvane {

struct TReply {
    uint8_t Code = 0;
    TReplyData Data{};
};

// The codes a step leaves for a failed transfer and for an unexpected reply.
struct TStepErrors {
    uint8_t Transport = DevErrTransport;
    uint8_t Reply = DevErrReply;
};

class TInstrumentExchange {
public:
    // Clears the error byte: the operation starts without failure.
    TInstrumentExchange(TCANConnector& connector, uint8_t node, uint8_t& error);

    bool Ok() const { return error == DevErrNone; }
    void Fail(uint8_t code);

    // The reply, or nothing once a step has failed: this one (transfer failed,
    // or a reply code not among those accepted) or an earlier one.
    std::optional<TReply> Ask(uint8_t command, std::initializer_list<uint8_t> accepted,
                              std::span<const uint8_t> parameters = {}, TStepErrors errors = {});
    // The bytes of a bulk spectrum transfer, or nothing once a step has failed.
    std::optional<std::span<const uint8_t>> ReadBlock(TBlockBuffer& buffer);

private:
    TCANConnector& connector;
    uint8_t node;
    uint8_t& error;
};

} // namespace morvane
