/*
 * Lets tests talk to simulated nodes over a virtual bus: it sends request frames, collects the
 * answers and turns their data into numbers. A spectrum is read by sending one command, emptying
 * the bus and joining the data frames into one payload, which unpack then splits into values.
 */
#include "platform/simulator/busclient.h"

#include "canbase/canstatus.h"
#include "wire/wireformat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane::sim::test {

Frame request(uint8_t node, std::initializer_list<uint8_t> bytes)
{
    Frame frame;
    frame.id = wire::CanIdRequest(node);
    frame.length = static_cast<uint8_t>(bytes.size());
    // The bytes must fit into frame.data, as nothing here cuts them off.
    std::copy(bytes.begin(), bytes.end(), frame.data.begin());
    return frame;
}

BusClient::BusClient(VirtualBus& bus) : bus(bus)
{
    bus.setRealTime(false);
}

void BusClient::send(uint8_t node, std::initializer_list<uint8_t> bytes)
{
    EXPECT_EQ(bus.write(request(node, bytes)), CanStatusOk);
}

std::optional<Frame> BusClient::receive()
{
    Frame frame;
    // Asks once and does not wait; any status but CanStatusOk counts as no frame.
    if (bus.read(frame) != CanStatusOk)
        return std::nullopt;
    return frame;
}

Frame BusClient::transact(uint8_t node, std::initializer_list<uint8_t> bytes)
{
    send(node, bytes);
    const auto answer = receive();
    EXPECT_TRUE(answer) << "node " << int{node} << " did not answer";
    // A missing answer fails the test but still gives an empty frame, so the caller goes on.
    return answer.value_or(Frame{});
}

std::vector<Frame> BusClient::receiveAll()
{
    std::vector<Frame> frames;
    while (const auto frame = receive())
        frames.push_back(*frame);
    return frames;
}

Transfer readSpectrum(BusClient& client, uint8_t node)
{
    client.send(node, {wire::CmdReadSpectrum});
    Transfer transfer;
    for (const Frame& frame : client.receiveAll()) {
        // The first frame of another class ends the transfer; frames after it are dropped.
        if ((frame.id & wire::CanIdClassMask) != wire::CanIdClassData) {
            transfer.end = frame;
            break;
        }
        transfer.bulkFrames.push_back(frame);
        transfer.payload.insert(transfer.payload.end(), frame.data.begin(), frame.data.begin() + frame.length);
    }
    return transfer;
}

std::vector<uint32_t> unpack(const std::vector<uint8_t>& payload, uint8_t bytesPerValue)
{
    std::vector<uint32_t> values;
    // The lowest byte comes first: 34 12 gives 0x1234. An incomplete value at the end is left out,
    // and bytesPerValue must be 1 to 4.
    for (std::size_t at = 0; at + bytesPerValue <= payload.size(); at += bytesPerValue) {
        uint32_t value = 0;
        for (uint8_t b = 0; b < bytesPerValue; ++b)
            value |= uint32_t{payload[at + b]} << (8 * b);
        values.push_back(value);
    }
    return values;
}

} // namespace morvane::sim::test
