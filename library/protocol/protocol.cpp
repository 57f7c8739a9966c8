/*
 * Turns a command into one CAN request and collects the answer, either a single reply frame or a
 * run of bulk frames. Both paths send through SendRequest, which empties the receive queue before
 * writing, and both report through a status that starts as done and is overwritten at the first
 * failure. The bus probe repeats the single-reply path with an identify command for each node
 * number.
 */
#include "protocol/protocol.h"

#include "can/canconnector.h"
#include "protocol/frames.h"

namespace morvane {
namespace {

// A reply that came after its time-out is still waiting in the queue; taken
// for the answer to this request it would hand one command's data to another.
int32_t SendRequest(TCANConnector& connector, const TCANMessage& request)
{
    connector.DiscardPending();
    return connector.Write(request);
}

// The status is tested first: after a failed transaction replyCode and data still hold what was
// sent, not a reply.
bool IsSeriesInstrument(uint8_t status, uint8_t replyCode, const TReplyData& data)
{
    return status == TransferDone && replyCode == wire::ReplyIdentify && data[0] == wire::SeriesGroup;
}

// A missing reply is not listed, since a node number without an instrument just stays silent and
// the probe has to go on to the next.
bool StopsProbe(uint8_t status)
{
    return status == TransferWrongFrame || status == TransferNotWritten;
}

} // namespace

void DeviceTransact(TCANConnector& connector, uint8_t node, uint8_t& command, TReplyData& data, uint8_t parameterCount,
                    uint8_t& status)
{
    status = TransferDone;
    TCANMessage frame = BuildRequest(node, command, data, parameterCount);
    if (SendRequest(connector, frame) < 0) {
        status = TransferNotWritten;
        return;
    }
    if (connector.Read(frame) != TCANConnector::ResultOk) {
        status = TransferNoReply;
        return;
    }
    if (ClassOf(frame) != FrameClass::Reply) {
        status = TransferWrongFrame;
        return;
    }
    // Reached only on success, so after a failure the caller's command and data are unchanged.
    UnpackReply(frame, command, data);
}

void DeviceReadBlock(TCANConnector& connector, uint8_t node, uint16_t& byteCount, TBlockBuffer& buffer, uint8_t& status)
{
    status = TransferDone;
    TCANMessage frame = BuildRequest(node, wire::CmdReadSpectrum, TReplyData{}, 0);
    if (SendRequest(connector, frame) < 0) {
        status = TransferNotWritten;
        return;
    }
    std::size_t received = 0;
    for (BlockStep step = BlockStep::More; step != BlockStep::End;) {
        if (connector.Read(frame) != TCANConnector::ResultOk) {
            status = TransferNoReply;
            return;
        }
        step = AppendBlockFrame(frame, buffer, received);
        if (step == BlockStep::Fault) {
            status = TransferWrongFrame;
            return;
        }
    }
    // Set only once the block has ended; after a failure byteCount keeps the caller's value,
    // although buffer may already hold part of the data.
    byteCount = static_cast<uint16_t>(received);
}

int32_t ScanNodes(TCANConnector& connector, TPresenceFlags& present)
{
    int32_t found = 0;
    for (uint8_t node = wire::FirstNode; node <= wire::LastNode; ++node) {
        // Set up anew on each pass, because a reply overwrites both command and data.
        uint8_t command = wire::CmdIdentify;
        TReplyData data{};
        uint8_t status = TransferDone;
        DeviceTransact(connector, node, command, data, 0, status);
        // Flags already set for lower nodes stay set, although their count is given up.
        if (StopsProbe(status))
            return -1;
        if (IsSeriesInstrument(status, command, data)) {
            ++found;
            present[node] = 1;
        }
    }
    return found;
}

} // namespace morvane
