/*
 * Asks the kernel over a route netlink socket for the description of one network interface and
 * passes the raw answer on to have the controller state read from it. The steps are name to index,
 * socket with a time-out, request, then reply. A failure at any of them gives an empty reply, so
 * the caller cannot tell which one failed.
 */
#include "pcanbasic/socketcancontrollerstate.h"

#include "pcanbasic/filedescriptor.h"
#include "pcanbasic/socketcanlinkreply.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

namespace morvane::can {

namespace {

// The kernel answers while the request is sent; this only bounds a wait for
// an answer that does not come.
constexpr timeval ReplyWait{1, 0};

// Sent as it lies in memory: the netlink header must come first, directly followed by the link
// record.
struct LinkRequest {
    nlmsghdr header;
    ifinfomsg link;
};

bool askForLink(const FileDescriptor& route, unsigned index)
{
    LinkRequest request{};
    // Netlink counts the header in the length, so this is the size of the whole request.
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.link.ifi_family = AF_UNSPEC;
    request.link.ifi_index = static_cast<int>(index);
    // A partly sent request counts as failed, just like an error.
    return ::send(route.get(), &request, sizeof request, 0) == static_cast<ssize_t>(sizeof request);
}

// The next message whole, whatever its length; empty when none came.
std::vector<uint8_t> replyOn(const FileDescriptor& route)
{
    // Peeking with MSG_TRUNC gives the full length and leaves the message queued, so the buffer
    // can be sized before the real read. On an error or time-out the length is -1, which becomes
    // an empty buffer and skips the second call.
    const ssize_t length = ::recv(route.get(), nullptr, 0, MSG_PEEK | MSG_TRUNC);
    std::vector<uint8_t> reply(static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    const ssize_t received = reply.empty() ? 0 : ::recv(route.get(), reply.data(), reply.size(), 0);
    reply.resize(static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
    return reply;
}

} // namespace

std::vector<uint8_t> linkReplyOf(const std::string& interfaceName)
{
    const unsigned index = if_nametoindex(interfaceName.c_str());
    // Index 0 means that no interface has this name.
    if (index == 0)
        return {};
    const FileDescriptor route(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    // The time-out is set before anything is received; without it the peek in replyOn could block
    // for good.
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
