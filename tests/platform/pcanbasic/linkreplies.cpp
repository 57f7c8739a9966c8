/*
 * Builds netlink link messages as plain byte vectors from the inside out: payloads become
 * attributes, attributes are joined and nested, and the message header goes in front last. Each
 * length is worked out from bytes already built, so nothing is patched afterwards and the builders
 * share no state.
 */
#include "platform/pcanbasic/linkreplies.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

namespace morvane::can::test {

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

Bytes textOf(const char* text)
{
    return Bytes(text, text + std::strlen(text) + 1);
}

Bytes attributeOf(uint16_t type, const Bytes& payload)
{
    Bytes bytes = unpaddedAttributeOf(type, payload);
    // The resize adds zero bytes up to a multiple of four, while the header keeps the unpadded
    // length: a payload of five bytes gives a length of 9 in 12 bytes.
    bytes.resize(RTA_SPACE(payload.size()));
    return bytes;
}

Bytes unpaddedAttributeOf(uint16_t type, const Bytes& payload)
{
    const rtattr header{static_cast<unsigned short>(RTA_LENGTH(payload.size())), type};
    return joined({bytesOf(header), payload});
}

Bytes messageOf(uint16_t type, const Bytes& attributes)
{
    ifinfomsg link{};
    link.ifi_index = 7;
    nlmsghdr header{};
    // Both headers take 16 bytes, so 20 bytes of attributes make a length of 52.
    header.nlmsg_len = static_cast<uint32_t>(NLMSG_HDRLEN + NLMSG_ALIGN(sizeof link) + attributes.size());
    header.nlmsg_type = type;
    return joined({bytesOf(header), bytesOf(link), attributes});
}

Bytes linkInfoOf(const char* kind, const Bytes& data, uint16_t nestedFlag)
{
    return attributeOf(IFLA_LINKINFO | nestedFlag, joined({attributeOf(IFLA_INFO_KIND, textOf(kind)),
                                                           attributeOf(IFLA_INFO_DATA | nestedFlag, data)}));
}

Bytes canLinkWith(const Bytes& canData)
{
    return joined({attributeOf(IFLA_IFNAME, textOf("can0")), linkInfoOf("can", canData),
                   attributeOf(IFLA_MTU, bytesOf(uint32_t{16}))});
}

Bytes bitTiming()
{
    return attributeOf(IFLA_CAN_BITTIMING, Bytes(sizeof(can_bittiming), 0x5A));
}

Bytes stateOf(uint32_t state)
{
    return attributeOf(IFLA_CAN_STATE, bytesOf(state));
}

} // namespace morvane::can::test
