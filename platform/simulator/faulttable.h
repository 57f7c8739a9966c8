// The faults injected into the instruments' answers, per node and command.
#pragma once

#include "simulator/instrument.h"

#include <map>
#include <utility>

namespace morvane::sim {

class FaultTable {
public:
    // A fault for one command overrides the node's fault for AnyCommand.
    // None for one command removes that entry; None for AnyCommand removes
    // every fault of the node.
    void set(uint8_t node, NodeFault fault, uint8_t command);
    NodeFault lookup(uint8_t node, uint8_t command) const;

private:
    std::map<std::pair<uint8_t, uint8_t>, NodeFault> faults;
};

// Changes an answer as the fault says. Faults of the delivery (Absent,
// LateReply) leave the answer as it is: the bus deals with them.
void applyFault(NodeFault fault, Response& response, uint8_t node);

} // namespace morvane::sim
