// The controller's state in the kernel's reply to RTM_GETLINK: replies built
// as the kernel lays them out, also with each length their headers can tell
// wrong, and the kernel's own for an interface without a CAN controller.
#include "pcanbasic/socketcancontrollerstate.h"
#include "pcanbasic/socketcanlinkreply.h"
#include "platform/pcanbasic/linkreplies.h"

#include <linux/can/netlink.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <cstring>

namespace morvane::can::test {
namespace {

// The same bytes with another length in the header they start with: a
// message's, of 32 bits, or an attribute's, of 16.
template <typename Length>
Bytes withLength(Bytes bytes, Length length)
{
    std::memcpy(bytes.data(), &length, sizeof length);
    return bytes;
}

const Bytes ErrorPassive = messageOf(RTM_NEWLINK, canLinkWith(joined({bitTiming(), stateOf(2)})));

// The controller's data ends in an attribute of two bytes that is not padded
// to four, and a state attribute follows the data: not the controller's.
const Bytes StateBehindAnUnpaddedEnd = messageOf(
    RTM_NEWLINK,
    attributeOf(IFLA_LINKINFO,
                joined({attributeOf(IFLA_INFO_KIND, textOf("can")),
                        attributeOf(IFLA_INFO_DATA,
                                    joined({bitTiming(), unpaddedAttributeOf(IFLA_CAN_RESTART_MS, Bytes{100, 0})})),
                        stateOf(2)})));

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
        ReplyCase{"ErrorPassive", ErrorPassive, CAN_STATE_ERROR_PASSIVE},
        ReplyCase{"StateFirst", messageOf(RTM_NEWLINK, canLinkWith(joined({stateOf(1), bitTiming()}))),
                  CAN_STATE_ERROR_WARNING},
        ReplyCase{"NestedFlags", messageOf(RTM_NEWLINK, linkInfoOf("can", stateOf(3), NLA_F_NESTED)),
                  CAN_STATE_BUS_OFF},
        ReplyCase{"NoStateInTheData", messageOf(RTM_NEWLINK, canLinkWith(bitTiming())), std::nullopt},
        ReplyCase{"StateCutShort",
                  messageOf(RTM_NEWLINK, canLinkWith(attributeOf(IFLA_CAN_STATE, bytesOf(uint16_t{2})))), std::nullopt},
        ReplyCase{"VirtualCanWithoutData",
                  messageOf(RTM_NEWLINK, attributeOf(IFLA_LINKINFO, attributeOf(IFLA_INFO_KIND, textOf("vcan")))),
                  std::nullopt},
        ReplyCase{"OtherKindWithTheSameNumbers", messageOf(RTM_NEWLINK, linkInfoOf("bridge", stateOf(2))),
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

// Lengths that a reply's headers tell wrong, in replies that hold a whole
// state behind them: a parser that took such a length on trust would find the
// state, read past the bytes or go round for ever on the same attribute.
INSTANTIATE_TEST_SUITE_P(
    WrongLengths, ControllerStateReply,
    ::testing::Values(
        ReplyCase{"MessageLengthBelowItsHeader", withLength(ErrorPassive, uint32_t{NLMSG_HDRLEN / 2}), std::nullopt},
        ReplyCase{"MessageOfItsHeaderAlone", withLength(ErrorPassive, uint32_t{NLMSG_HDRLEN}), std::nullopt},
        ReplyCase{"LinkShorterThanItsHeader",
                  withLength(ErrorPassive, static_cast<uint32_t>(NLMSG_HDRLEN + sizeof(ifinfomsg) / 2)), std::nullopt},
        ReplyCase{"MessageLongerThanTheReply", withLength(ErrorPassive, static_cast<uint32_t>(ErrorPassive.size() + 4)),
                  std::nullopt},
        ReplyCase{
            "AttributeLengthBelowItsHeader",
            messageOf(RTM_NEWLINK, joined({bytesOf(rtattr{RTA_LENGTH(0) / 2, IFLA_IFNAME}), canLinkWith(stateOf(2))})),
            std::nullopt},
        ReplyCase{"AttributeLengthOfNothing",
                  messageOf(RTM_NEWLINK,
                            joined({bytesOf(rtattr{0, IFLA_LINKINFO}), attributeOf(IFLA_INFO_KIND, textOf("can")),
                                    attributeOf(IFLA_INFO_DATA, stateOf(2))})),
                  std::nullopt},
        ReplyCase{"LastAttributeLongerThanItsBytes",
                  messageOf(RTM_NEWLINK, withLength(linkInfoOf("can", stateOf(2)),
                                                    static_cast<uint16_t>(linkInfoOf("can", stateOf(2)).size() + 4))),
                  std::nullopt},
        ReplyCase{"StateBehindAnUnpaddedEnd", StateBehindAnUnpaddedEnd, std::nullopt}));

// Cut anywhere, with the message's length saying so or not: the state only
// while the link information is whole, and never a byte read beyond the cut
// (the sanitizer build sees to that).
TEST(ControllerStateReplyCut, HoldsTheStateOnlyWhileItsAttributeIsWhole)
{
    const Bytes attributes = canLinkWith(joined({bitTiming(), stateOf(2)}));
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
} // namespace morvane::can::test
