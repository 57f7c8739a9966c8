/*
 * Stores which fault to inject for a node and command, and alters a finished answer accordingly.
 * lookup picks the fault, and applyFault finds its function in a table and lets it edit the
 * response in place. A fault without a row there leaves the answer unchanged.
 */
#include "simulator/faulttable.h"

#include "wire/wireformat.h"

#include <algorithm>
#include <array>

namespace morvane::sim {

namespace {

void answerInWrongClass(Response& response, uint8_t node)
{
    // For node 3 the identifier becomes 0x430 instead of 0x330; the data stays.
    if (response.reply)
        response.reply->id = CanIdBulk(node);
}

void answerUnexpectedCode(Response& response, uint8_t)
{
    if (response.reply)
        response.reply->data[0] = ReplyUnknownCommand;
}

void cutTransferShort(Response& response, uint8_t)
{
    if (!response.transfer)
        return;
    // Whole frames are dropped, so 100 become 50 and a single one becomes none. The closing reply
    // goes too, so nothing marks the end of the transfer.
    response.bulk.resize(response.bulk.size() / 2);
    response.reply.reset();
}

void makeTransferTooLong(Response& response, uint8_t node)
{
    if (!response.transfer)
        return;
    std::size_t payload = 0;
    for (const Frame& frame : response.bulk)
        payload += frame.length;
    Frame filler;
    filler.id = CanIdBulk(node);
    filler.length = 8;
    // The loop stops at the first total above SpectrumBytesMax, so even an empty transfer ends up
    // too long. The closing reply is kept.
    for (; payload <= wire::SpectrumBytesMax; payload += filler.length)
        response.bulk.push_back(filler);
}

struct FaultAction {
    NodeFault fault;
    void (*apply)(Response&, uint8_t node);
};

constexpr std::array<FaultAction, 4> Actions = {{
    {NodeFault::WrongClass, answerInWrongClass},
    {NodeFault::UnexpectedReply, answerUnexpectedCode},
    {NodeFault::BulkCutShort, cutTransferShort},
    {NodeFault::BulkTooLong, makeTransferTooLong},
}};

} // namespace

void FaultTable::set(uint8_t node, NodeFault fault, uint8_t command)
{
    if (fault != NodeFault::None) {
        faults[{node, command}] = fault;
        return;
    }
    // Removing one command's entry brings the node's AnyCommand fault back into force for it; None
    // cannot exempt a single command.
    if (command != AnyCommand) {
        faults.erase({node, command});
        return;
    }
    std::erase_if(faults, [node](const auto& entry) { return entry.first.first == node; });
}

NodeFault FaultTable::lookup(uint8_t node, uint8_t command) const
{
    // The order matters: the command's own entry has to be tried before the general one.
    for (const uint8_t key : {command, AnyCommand}) {
        const auto found = faults.find({node, key});
        if (found != faults.end())
            return found->second;
    }
    return NodeFault::None;
}

void applyFault(NodeFault fault, Response& response, uint8_t node)
{
    const auto found = std::find_if(Actions.begin(), Actions.end(),
                                    [fault](const FaultAction& action) { return action.fault == fault; });
    if (found != Actions.end())
        found->apply(response, node);
}

} // namespace morvane::sim
