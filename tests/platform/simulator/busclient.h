// The adapter's side of a virtual bus for the tests: requests out, frames in,
// on the virtual clock.
#pragma once

#include "simulator/virtualbus.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace morvane::sim::test {

Frame request(uint8_t node, std::initializer_list<uint8_t> bytes);

class BusClient {
public:
    explicit BusClient(VirtualBus& bus);

    void send(uint8_t node, std::initializer_list<uint8_t> bytes);
    std::optional<Frame> receive();
    // Sends a request and takes the one frame that answers it.
    Frame transact(uint8_t node, std::initializer_list<uint8_t> bytes);
    // Every frame that has been sent to the adapter and not read yet.
    std::vector<Frame> receiveAll();

    VirtualBus& bus;
};

// The payload of a spectrum transfer and how it ended.
struct Transfer {
    std::vector<uint8_t> payload;
    std::vector<Frame> bulkFrames;
    std::optional<Frame> end; // the reply frame after the bulk frames
};
Transfer readSpectrum(BusClient& client, uint8_t node);

// Little-endian values of the given width from the payload.
std::vector<uint32_t> unpack(const std::vector<uint8_t>& payload, uint8_t bytesPerValue);

} // namespace morvane::sim::test
