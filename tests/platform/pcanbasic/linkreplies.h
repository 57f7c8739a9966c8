// Replies to RTM_GETLINK built byte by byte as the kernel lays them out: for
// the tests of their reading and for the seeds of its fuzz target.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace morvane::can::test {

using Bytes = std::vector<uint8_t>;

Bytes joined(std::initializer_list<Bytes> parts);

template <typename T>
Bytes bytesOf(const T& value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// The text and its zero byte.
Bytes textOf(const char* text);

// Its header, its payload and the padding to four bytes.
Bytes attributeOf(uint16_t type, const Bytes& payload);

// Its header and its payload, without the padding: as a last attribute may
// end.
Bytes unpaddedAttributeOf(uint16_t type, const Bytes& payload);

// A message of this type: its header, the link's header, the attributes.
Bytes messageOf(uint16_t type, const Bytes& attributes);

// The link information of an interface of this kind with its data; the flag
// goes on both nesting attributes, as a kernel may set NLA_F_NESTED.
Bytes linkInfoOf(const char* kind, const Bytes& data, uint16_t nestedFlag = 0);

// What the kernel says of a CAN interface: its name, its link information
// with the controller's data, then its transfer unit.
Bytes canLinkWith(const Bytes& canData);

// The controller's bit timing, which comes ahead of its state.
Bytes bitTiming();

// The controller's state, a value of enum can_state.
Bytes stateOf(uint32_t state);

} // namespace morvane::can::test
