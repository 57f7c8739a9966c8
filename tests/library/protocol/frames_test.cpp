/*
 * Checks the frame functions that work without a bus: building a request, telling a frame's class
 * from its identifier, unpacking a reply and joining data frames into a block. Frame makes the
 * input for all but the request test. The block tests feed frames one by one through a fixture
 * whose buffer and byte count carry over from call to call, so the order of the frames within a
 * test matters.
 */
#include "protocol/frames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane {
namespace {

// The length is independent of the bytes given, so a test can claim fewer or more than it
// supplies. Bytes not given are 0, and the list must not be longer than the frame's data array.
TCANMessage Frame(uint32_t id, uint8_t length, std::initializer_list<uint8_t> bytes)
{
    TCANMessage frame{id, 0, length, {}};
    std::copy(bytes.begin(), bytes.end(), frame.Data);
    return frame;
}

TEST(BuildRequest, NodeInTheIdentifierParametersAfterTheCommand)
{
    const TReplyData run = {1, 2, 3, 4, 5, 6, 0xEE};
    const struct {
        uint8_t node;
        uint8_t command;
        uint8_t count;
        // The identifier is 0x200 plus 16 times the node, so node 15 gives 0x2F0. The length
        // counts the command byte as well as the parameters.
        uint32_t id;
        uint8_t length;
    } cases[] = {
        {2, wire::CmdIdentify, 0, 0x220, 1},   {2, wire::CmdRun, 6, 0x220, 7},  {1, wire::CmdReadState, 0, 0x210, 1},
        {15, wire::CmdSetConfig, 3, 0x2F0, 4}, {3, wire::CmdStop, 9, 0x230, 8}, // cut to the seven bytes a frame holds
    };
    for (const auto& c : cases) {
        const TCANMessage frame = BuildRequest(c.node, c.command, run, c.count);
        EXPECT_EQ(frame.ID, c.id);
        EXPECT_EQ(frame.MsgType, 0);
        EXPECT_EQ(frame.Len, c.length);
        EXPECT_EQ(frame.Data[0], c.command);
        EXPECT_TRUE(std::equal(run.begin(), run.begin() + (c.length - 1), frame.Data + 1));
    }
}

// The cases fit a mask of 0x600: 0x230 and 0x3FF both leave 0x200, a reply, and 0x5FF leaves
// 0x400, data. 0xA30 also leaves 0x200, as its highest bit lies outside the mask.
TEST(ClassOf, OnlyTheIdentifierBitsUnderTheClassMaskCount)
{
    const struct {
        uint32_t id;
        FrameClass frameClass;
    } cases[] = {
        {0x200, FrameClass::Reply}, {0x230, FrameClass::Reply}, {0x3FF, FrameClass::Reply}, {0x400, FrameClass::Data},
        {0x5FF, FrameClass::Data},  {0x600, FrameClass::Other}, {0x7FF, FrameClass::Other}, {0x1FF, FrameClass::Other},
        {0x000, FrameClass::Other}, {0xA30, FrameClass::Reply},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassOf(Frame(c.id, 1, {})), c.frameClass) << std::hex << c.id;
}

TEST(UnpackReply, BytesBeyondTheReceivedLengthReadZero)
{
    uint8_t code = 0;
    TReplyData data{};
    // Filled with a value no case expects, so that a byte UnpackReply fails to overwrite shows up.
    data.fill(0x77);

    UnpackReply(Frame(0x250, 3, {6, 16, 4, 9, 9, 9, 9, 9}), code, data);
    EXPECT_EQ(code, wire::ReplyIdentify);
    EXPECT_EQ(data, (TReplyData{16, 4, 0, 0, 0, 0, 0}));

    // With length 0 not even the code byte was received, so the code reads 0 although the frame's
    // data holds 6.
    UnpackReply(Frame(0x250, 0, {6, 16}), code, data);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(data, TReplyData{});

    UnpackReply(Frame(0x250, 8, {12, 1, 2, 3, 4, 5, 6, 7}), code, data);
    EXPECT_EQ(code, wire::ReplyTimes);
    EXPECT_EQ(data, (TReplyData{1, 2, 3, 4, 5, 6, 7}));
}

class BlockAssembly : public testing::Test {
protected:
    BlockStep Take(const TCANMessage& frame) { return AppendBlockFrame(frame, space.buffer, received); }

    struct {
        TBlockBuffer buffer{};
        // Lies right behind the buffer, so a write past its end changes these zeros.
        std::array<uint8_t, 16> guard{};
    } space;
    std::size_t received = 0;
};

TEST_F(BlockAssembly, DataAppendsStateSkipsEndEnds)
{
    EXPECT_EQ(Take(Frame(0x410, 8, {1, 2, 3, 4, 5, 6, 7, 8})), BlockStep::More);
    // A state reply may arrive in the middle of a transfer; it neither ends the block nor adds to
    // it.
    EXPECT_EQ(Take(Frame(0x210, 2, {wire::ReplyState, 0x3C})), BlockStep::More);
    EXPECT_EQ(Take(Frame(0x700, 8, {0xEE, 0xEE})), BlockStep::More); // neither class: ignored
    EXPECT_EQ(Take(Frame(0x5F0, 3, {9, 10, 11})), BlockStep::More);
    EXPECT_EQ(Take(Frame(0x400, 0, {})), BlockStep::More);
    EXPECT_EQ(Take(Frame(0x210, 1, {wire::ReplyDataEnd})), BlockStep::End);

    EXPECT_EQ(received, 11u);
    // Only the frames with 8 and 3 data bytes count, which makes 11; the twelfth value checks that
    // nothing was written behind them.
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), space.buffer.begin()));
}

TEST_F(BlockAssembly, AnyOtherReplyIsAFault)
{
    for (uint8_t code :
         {uint8_t{wire::ReplyAck}, uint8_t{wire::ReplyNoData}, uint8_t{wire::ReplyIdentify}, uint8_t{0}}) {
        EXPECT_EQ(Take(Frame(0x220, 1, {code})), BlockStep::Fault) << int(code);
        EXPECT_EQ(received, 0u);
    }
}

TEST_F(BlockAssembly, TwoThousandFortyEightBytesInFullFrames)
{
    // Frame i lands at offset 8 * i and carries i in its first and last byte, so the last frame
    // fills bytes 2040 to 2047.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(Take(Frame(0x410, 8, {uint8_t(i), 0, 0, 0, 0, 0, 0, uint8_t(i)})), BlockStep::More);
    EXPECT_EQ(received, 2048u);
    EXPECT_EQ(space.buffer[255 * 8], 255);
    EXPECT_EQ(space.buffer[2047], 255);
}

TEST_F(BlockAssembly, DataBeyondTheBufferIsAFaultAndNotWritten)
{
    const TCANMessage full = Frame(0x410, 8, {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB});
    while (received < space.buffer.size())
        ASSERT_EQ(Take(full), BlockStep::More);
    EXPECT_EQ(received, 16384u);
    EXPECT_EQ(Take(Frame(0x410, 1, {0xCD})), BlockStep::Fault);

    // Only 4 bytes are free for a frame of 8: it is refused whole, with no partial copy and no
    // change to the count.
    received = space.buffer.size() - 4;
    EXPECT_EQ(Take(full), BlockStep::Fault);
    EXPECT_EQ(received, space.buffer.size() - 4);
    EXPECT_EQ(space.guard, (std::array<uint8_t, 16>{}));
}

// A length of 15 is taken as 8, the most a classic CAN frame carries; otherwise the count would
// run ahead of the data.
TEST_F(BlockAssembly, LengthAboveEightAppendsEightBytes)
{
    EXPECT_EQ(Take(Frame(0x410, 15, {1, 2, 3, 4, 5, 6, 7, 8})), BlockStep::More);
    EXPECT_EQ(received, 8u);
}

} // namespace
} // namespace morvane
