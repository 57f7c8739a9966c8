#include "pcanbasic/socketcancontrollerstate.h"

#include "pcanbasic/filedescriptor.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace morvane::can {

namespace {

// The kernel answers while the request is sent; this only bounds a wait for
// an answer that does not come.
constexpr timeval ReplyWait{1, 0};

constexpr std::string_view CanKind = "can";

struct LinkRequest {
    nlmsghdr header;
    ifinfomsg link;
};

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

bool askForLink(const FileDescriptor& route, unsigned index)
{
    LinkRequest request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.link.ifi_family = AF_UNSPEC;
    request.link.ifi_index = static_cast<int>(index);
    return ::send(route.get(), &request, sizeof request, 0) == static_cast<ssize_t>(sizeof request);
}

// The next message whole, whatever its length; empty when none came.
std::vector<uint8_t> replyOn(const FileDescriptor& route)
{
    const ssize_t length = ::recv(route.get(), nullptr, 0, MSG_PEEK | MSG_TRUNC);
    std::vector<uint8_t> reply(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    const ssize_t received = reply.empty() ? 0 : ::recv(route.get(), reply.data(), reply.size(), 0);
    reply.resize(static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
    return reply;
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

std::vector<uint8_t> linkReplyOf(const std::string& interfaceName)
{
    const unsigned index = if_nametoindex(interfaceName.c_str());
    if (index == 0)
        return {};
    const FileDescriptor route(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!route.valid() || ::setsockopt(route.get(), SOL_SOCKET, SO_RCVTIMEO, &ReplyWait, sizeof ReplyWait) < 0 ||
        !askForLink(route, index))
        return {};
    return replyOn(route);
}

std::optional<uint32_t> controllerStateOf(const std::string& interfaceName)
{
    return controllerStateIn(linkReplyOf(interfaceName));
}

} // namespace morvane::can
