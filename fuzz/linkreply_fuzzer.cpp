// The reading of the kernel's reply to RTM_GETLINK on any bytes. A state comes
// only from a new-link message that the bytes hold whole, with a kind that
// reads "can", out of an attribute of the state's type past the link's header
// whose length holds the state and stays inside the message. What follows
// the message changes nothing, nor where the bytes lie: the message alone, at
// an odd address, in a block that ends where it does, reads the same, so that
// a read beyond the message or a misaligned one trips the sanitizers.
#include "fuzzcheck.h"
#include "pcanbasic/socketcanlinkreply.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

using morvane::can::controllerStateIn;
using morvane::fuzz::Check;

namespace {

using Bytes = std::span<const uint8_t>;

constexpr uint8_t CanKind[] = {'c', 'a', 'n'};

template <typename T>
T headerAt(Bytes bytes, std::size_t offset)
{
    T header;
    std::memcpy(&header, bytes.data() + offset, sizeof header);
    return header;
}

// Whether an attribute of this type, whole inside the message, starts with
// these bytes. Every attribute the reading may take lies on a four-byte
// boundary of the message, past the link's header.
bool holdsAttribute(Bytes message, uint16_t type, Bytes start)
{
    for (std::size_t at = NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(ifinfomsg));
         at + RTA_LENGTH(start.size()) <= message.size(); at += RTA_ALIGNTO) {
        const auto header = headerAt<rtattr>(message, at);
        if ((header.rta_type & NLA_TYPE_MASK) == type && header.rta_len >= RTA_LENGTH(start.size()) &&
            at + header.rta_len <= message.size() &&
            std::equal(start.begin(), start.end(), message.begin() + static_cast<std::ptrdiff_t>(at + RTA_LENGTH(0))))
            return true;
    }
    return false;
}

std::optional<uint32_t> stateAtAnOddAddress(Bytes message)
{
    std::vector<uint8_t> block(message.size() + 1);
    std::copy(message.begin(), message.end(), block.begin() + 1);
    return controllerStateIn(std::span(block).subspan(1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Bytes reply(data, size);
    const std::optional<uint32_t> state = controllerStateIn(reply);
    if (size < sizeof(nlmsghdr)) {
        Check(!state, "no state without a message header");
        return 0;
    }
    const auto header = headerAt<nlmsghdr>(reply, 0);
    const Bytes message = reply.first(std::min<std::size_t>(header.nlmsg_len, size));
    Check(stateAtAnOddAddress(message) == state, "the message alone, anywhere, reads the same");
    if (!state)
        return 0;
    Check(header.nlmsg_type == RTM_NEWLINK && header.nlmsg_len == message.size(), "a new-link message held whole");
    Check(holdsAttribute(message, IFLA_INFO_KIND, CanKind), "a link of the kind can");
    const Bytes stateBytes(reinterpret_cast<const uint8_t*>(&*state), sizeof *state);
    Check(holdsAttribute(message, IFLA_CAN_STATE, stateBytes), "the state out of a whole state attribute");
    return 0;
}
