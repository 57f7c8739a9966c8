/*
 * Sends requests to one instrument node and gathers the outcome of a chain of steps in the
 * caller's error byte. Once that byte is set, later steps send nothing and return nothing, so a
 * caller may line up several steps and test once at the end.
 */
#include "devices/instrumentexchange.h"

#include <algorithm>

namespace morvane {

TInstrumentExchange::TInstrumentExchange(TCANConnector& connector, uint8_t node, uint8_t& error)
    : connector(connector), node(node), error(error)
{
    error = DevErrNone;
}

void TInstrumentExchange::Fail(uint8_t code)
{
    if (Ok()) {
        error = code;
    }
}

std::optional<TReply> TInstrumentExchange::Ask(uint8_t command, std::initializer_list<uint8_t> accepted,
                                               std::span<const uint8_t> parameters, TStepErrors errors)
{
    if (!Ok()) {
        return std::nullopt;
    }
    // The same record takes the request out and brings the reply back, so Code is the command
    // before the transfer and the reply code after it.
    TReply reply{command, {}};
    std::ranges::copy(parameters, reply.Data.begin());
    uint8_t status = TransferDone;
    DeviceTransact(connector, node, reply.Code, reply.Data, static_cast<uint8_t>(parameters.size()), status);
    if (status != TransferDone) {
        Fail(errors.Transport);
    } else if (std::ranges::find(accepted, reply.Code) == accepted.end()) {
        Fail(errors.Reply);
    }
    return Ok() ? std::optional(reply) : std::nullopt;
}

std::optional<std::span<const uint8_t>> TInstrumentExchange::ReadBlock(TBlockBuffer& buffer)
{
    if (!Ok()) {
        return std::nullopt;
    }
    uint16_t byteCount = 0;
    uint8_t status = TransferDone;
    DeviceReadBlock(connector, node, byteCount, buffer, status);
    if (status != TransferDone) {
        Fail(DevErrTransport);
        return std::nullopt;
    }
    // The span views the caller's buffer, which must outlive it. A count above the buffer's size
    // is cut.
    return std::span<const uint8_t>(buffer.data(), std::min<std::size_t>(byteCount, buffer.size()));
}

} // namespace morvane
