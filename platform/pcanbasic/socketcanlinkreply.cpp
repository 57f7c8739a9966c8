#include "pcanbasic/socketcanlinkreply.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace morvane::can {

namespace {

constexpr std::string_view CanKind = "can";

// A header of type T at the start of bytes, copied out: the bytes need not be
// aligned for it. Empty when they are too few.
template <typename T>
std::optional<T> headerAt(std::span<const uint8_t> bytes)
{
    if (bytes.size() < sizeof(T))
        return std::nullopt;
    T header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

// The payload of the first attribute of this type among attributes; empty
// when there is none, or the attributes run past their bytes before it.
std::optional<std::span<const uint8_t>> attribute(std::span<const uint8_t> attributes, uint16_t type)
{
    while (const auto header = headerAt<rtattr>(attributes)) {
        if (header->rta_len < sizeof(rtattr) || header->rta_len > attributes.size())
            return std::nullopt;
        if ((header->rta_type & NLA_TYPE_MASK) == type)
            return attributes.subspan(RTA_LENGTH(0), header->rta_len - RTA_LENGTH(0));
        attributes = attributes.subspan(std::min<std::size_t>(RTA_ALIGN(header->rta_len), attributes.size()));
    }
    return std::nullopt;
}

// The kind is a text that ends in a zero byte.
bool isCan(std::span<const uint8_t> linkInfo)
{
    const auto kind = attribute(linkInfo, IFLA_INFO_KIND);
    if (!kind)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(kind->data()), kind->size());
    return text.substr(0, text.find('\0')) == CanKind;
}

std::optional<uint32_t> stateInLink(std::span<const uint8_t> link)
{
    if (link.size() < NLMSG_ALIGN(sizeof(ifinfomsg)))
        return std::nullopt;
    const auto linkInfo = attribute(link.subspan(NLMSG_ALIGN(sizeof(ifinfomsg))), IFLA_LINKINFO);
    if (!linkInfo || !isCan(*linkInfo))
        return std::nullopt;
    const auto data = attribute(*linkInfo, IFLA_INFO_DATA);
    const auto state = data ? attribute(*data, IFLA_CAN_STATE) : std::nullopt;
    return state ? headerAt<uint32_t>(*state) : std::nullopt;
}

} // namespace

std::optional<uint32_t> controllerStateIn(std::span<const uint8_t> reply)
{
    const auto header = headerAt<nlmsghdr>(reply);
    if (!header || header->nlmsg_type != RTM_NEWLINK || header->nlmsg_len < NLMSG_HDRLEN ||
        header->nlmsg_len > reply.size())
        return std::nullopt;
    return stateInLink(reply.subspan(NLMSG_HDRLEN, header->nlmsg_len - NLMSG_HDRLEN));
}

} // namespace morvane::can
