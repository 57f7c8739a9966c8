// The controller's state in the kernel's reply to RTM_GETLINK: replies built
// here as the kernel lays them out, and the kernel's own for an interface
// without a CAN controller.
#include "pcanbasic/socketcancontrollerstate.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <cstring>

namespace morvane::can {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

template <typename T>
Bytes bytesOf(const T& value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

Bytes textOf(const char* text)
{
    return Bytes(text, text + std::strlen(text) + 1);
}

// Its header, its payload and the padding to four bytes.
Bytes attributeOf(uint16_t type, const Bytes& payload)
{
    const rtattr header{static_cast<unsigned short>(RTA_LENGTH(payload.size())), type};
    Bytes bytes = joined({bytesOf(header), payload});
    bytes.resize(RTA_SPACE(payload.size()));
    return bytes;
}

// A message of this type: its header, the link's header, the attributes.
Bytes messageOf(uint16_t type, const Bytes& attributes)
{
    ifinfomsg link{};
    link.ifi_index = 7;
    nlmsghdr header{};
    header.nlmsg_len = static_cast<uint32_t>(NLMSG_HDRLEN + NLMSG_ALIGN(sizeof link) + attributes.size());
    header.nlmsg_type = type;
    return joined({bytesOf(header), bytesOf(link), attributes});
}

// What the kernel says of a CAN interface: its name, its link information
// with the controller's data, then its transfer unit.
Bytes canLinkWith(const Bytes& canData)
{
    return joined({attributeOf(IFLA_IFNAME, textOf("can0")),
                   attributeOf(IFLA_LINKINFO, joined({attributeOf(IFLA_INFO_KIND, textOf("can")),
                                                      attributeOf(IFLA_INFO_DATA, canData)})),
                   attributeOf(IFLA_MTU, bytesOf(uint32_t{16}))});
}

const Bytes BitTiming = attributeOf(IFLA_CAN_BITTIMING, Bytes(sizeof(can_bittiming), 0x5A));

Bytes stateOf(uint32_t state)
{
    return attributeOf(IFLA_CAN_STATE, bytesOf(state));
}

struct ReplyCase {
    const char* name;
    Bytes reply;
    std::optional<uint32_t> state;
};

void PrintTo(const ReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControllerStateReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ControllerStateReply, HoldsTheStateOrNone)
{
    EXPECT_EQ(controllerStateIn(GetParam().reply), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ControllerStateReply,
    ::testing::Values(
        ReplyCase{"ErrorPassive", messageOf(RTM_NEWLINK, canLinkWith(joined({BitTiming, stateOf(2)}))),
                  CAN_STATE_ERROR_PASSIVE},
        ReplyCase{"StateFirst", messageOf(RTM_NEWLINK, canLinkWith(joined({stateOf(1), BitTiming}))),
                  CAN_STATE_ERROR_WARNING},
        ReplyCase{"NestedFlags",
                  messageOf(RTM_NEWLINK, attributeOf(IFLA_LINKINFO | NLA_F_NESTED,
                                                     joined({attributeOf(IFLA_INFO_KIND, textOf("can")),
                                                             attributeOf(IFLA_INFO_DATA | NLA_F_NESTED, stateOf(3))}))),
                  CAN_STATE_BUS_OFF},
        ReplyCase{"NoStateInTheData", messageOf(RTM_NEWLINK, canLinkWith(BitTiming)), std::nullopt},
        ReplyCase{"StateCutShort",
                  messageOf(RTM_NEWLINK, canLinkWith(attributeOf(IFLA_CAN_STATE, bytesOf(uint16_t{2})))), std::nullopt},
        ReplyCase{"VirtualCanWithoutData",
                  messageOf(RTM_NEWLINK, attributeOf(IFLA_LINKINFO, attributeOf(IFLA_INFO_KIND, textOf("vcan")))),
                  std::nullopt},
        ReplyCase{
            "OtherKindWithTheSameNumbers",
            messageOf(RTM_NEWLINK, attributeOf(IFLA_LINKINFO, joined({attributeOf(IFLA_INFO_KIND, textOf("bridge")),
                                                                      attributeOf(IFLA_INFO_DATA, stateOf(2))}))),
            std::nullopt},
        ReplyCase{"NoLinkInformation",
                  messageOf(RTM_NEWLINK,
                            joined({attributeOf(IFLA_IFNAME, textOf("lo")), attributeOf(IFLA_MTU, bytesOf(65536))})),
                  std::nullopt},
        ReplyCase{"ErrorReply", messageOf(NLMSG_ERROR, canLinkWith(stateOf(2))), std::nullopt},
        ReplyCase{"Empty", Bytes{}, std::nullopt},
        ReplyCase{"AttributeLongerThanTheMessage",
                  messageOf(RTM_NEWLINK, joined({bytesOf(rtattr{200, IFLA_LINKINFO}), canLinkWith(stateOf(2))})),
                  std::nullopt}));

// Cut anywhere, with the message's length saying so or not: the state only
// while the link information is whole, and never a byte read beyond the cut
// (the sanitizer build sees to that).
TEST(ControllerStateReplyCut, HoldsTheStateOnlyWhileItsAttributeIsWhole)
{
    const Bytes attributes = canLinkWith(joined({BitTiming, stateOf(2)}));
    const Bytes whole = messageOf(RTM_NEWLINK, attributes);
    const std::size_t linkInfoEnd = whole.size() - attributeOf(IFLA_MTU, bytesOf(uint32_t{16})).size();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(controllerStateIn(cut), std::nullopt) << "length " << length;
        if (length < NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(ifinfomsg)))
            continue;
        const Bytes told =
            messageOf(RTM_NEWLINK, Bytes(attributes.begin(),
                                         attributes.begin() +
                                             static_cast<std::ptrdiff_t>(length - (whole.size() - attributes.size()))));
        const auto expected = length >= linkInfoEnd ? std::optional<uint32_t>(CAN_STATE_ERROR_PASSIVE) : std::nullopt;
        EXPECT_EQ(controllerStateIn(told), expected) << "length " << length << ", told";
    }
}

// The kernel's reply for the loopback interface, which has no CAN controller.
TEST(ControllerStateOfTheKernel, NoneForAnInterfaceWithoutACanController)
{
    const Bytes reply = linkReplyOf("lo");
    nlmsghdr header{};
    ifinfomsg link{};
    ASSERT_GE(reply.size(), NLMSG_HDRLEN + sizeof link);
    std::memcpy(&header, reply.data(), sizeof header);
    std::memcpy(&link, reply.data() + NLMSG_HDRLEN, sizeof link);
    EXPECT_EQ(header.nlmsg_type, RTM_NEWLINK);
    EXPECT_EQ(header.nlmsg_len, reply.size());
    EXPECT_EQ(link.ifi_index, static_cast<int>(if_nametoindex("lo")));
    EXPECT_EQ(controllerStateIn(reply), std::nullopt);
    EXPECT_EQ(controllerStateOf("lo"), std::nullopt);
}

TEST(ControllerStateOfTheKernel, NoneForAMissingInterface)
{
    EXPECT_TRUE(linkReplyOf("mv-absent0").empty());
    EXPECT_EQ(controllerStateOf("mv-absent0"), std::nullopt);
}

} // namespace
} // namespace morvane::can
