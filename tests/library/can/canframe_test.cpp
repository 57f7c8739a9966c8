/*
 * Checks two conversions that need no bus: copying a received frame into a caller's record, and
 * turning the adapter's version bytes into UTF-16 text. Both must stop at the right byte.
 */
#include "can/canusbinterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace morvane {
namespace {

#pragma pack(push, 1)
// Packing puts guard directly behind the message, so bytes copied past its end would show up
// there.
struct GuardedMessage {
    TCANMessage message;
    uint8_t guard[8];
};
#pragma pack(pop)

TCANMessage Frame(uint32_t id, uint8_t length, uint8_t firstByte)
{
    TCANMessage frame{id, 0, length, {}};
    for (uint8_t i = 0; i < 8; ++i)
        frame.Data[i] = static_cast<uint8_t>(firstByte + i);
    return frame;
}

TEST(CopyFrame, CopiesOnlyTheBytesTheFrameCarries)
{
    GuardedMessage target{Frame(0x111, 8, 0xA0), {}};
    CopyFrame(Frame(0x2A0, 3, 1), target.message);

    // Three bytes come from the frame; the other five keep the target's earlier values.
    const uint8_t expected[8] = {1, 2, 3, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    EXPECT_EQ(target.message.ID, 0x2A0u);
    EXPECT_EQ(target.message.Len, 3);
    EXPECT_TRUE(std::equal(expected, expected + 8, target.message.Data));
}

TEST(CopyFrame, LengthAboveEightIsCutToTheRecord)
{
    GuardedMessage target{};
    CopyFrame(Frame(0x400, 200, 1), target.message);

    EXPECT_EQ(target.message.Len, 8);
    EXPECT_EQ(target.message.Data[7], 8);
    EXPECT_TRUE(std::all_of(target.guard, target.guard + 8, [](uint8_t b) { return b == 0; }));
}

TEST(VersionTextFromBuffer, StopsAtTheFirstZeroOrTheBufferEnd)
{
    TCanVersionBuffer buffer{};
    const std::string text = "USB-CAN 4.3.2\xE9";
    std::copy(text.begin(), text.end(), buffer.begin());
    // The byte at text.size() stays zero, so this X lies behind the end and must not appear.
    buffer[text.size() + 1] = 'X';
    EXPECT_EQ(VersionTextFromBuffer(buffer), u"USB-CAN 4.3.2\u00E9");

    // Without a zero, all 256 bytes are text.
    buffer.fill('v');
    EXPECT_EQ(VersionTextFromBuffer(buffer), std::u16string(256, u'v'));
}

} // namespace
} // namespace morvane
