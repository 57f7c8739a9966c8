/*
 * Checks the parser that turns comma-separated NODE=MODEL/SERIAL items into the instruments of a
 * simulated bus. The tests on accepted lists follow an item from its text to the fields derived
 * from it: the model name gives the device type, the serial number gives the seed and the node
 * picks the source. The parameterised test feeds malformed lists and looks for an expected piece
 * of text in the error message. Accepted lists are dereferenced after ASSERT_TRUE, since a refused
 * list has no value to read.
 */
#include "simulator/virtualbus.h"

#include <gtest/gtest.h>

namespace morvane::sim {
namespace {

TEST(InstrumentList, ParsesNodeModelAndSerialOfEachItem)
{
    std::string error;
    // Node 15 and serial number 65535 are the upper limits, and serial number 0 is valid; 16 and
    // 65536 are refused in the malformed cases.
    const auto list = parseInstrumentList("3=7331-1/4711,12=7311-0/0,15=7321-1/65535", error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].node, 3);
    EXPECT_EQ((*list)[0].deviceType, 5);
    EXPECT_EQ((*list)[0].serialNumber, 4711);
    EXPECT_EQ((*list)[1].node, 12);
    EXPECT_EQ((*list)[1].deviceType, 0);
    EXPECT_EQ((*list)[1].serialNumber, 0);
    EXPECT_EQ((*list)[2].deviceType, 4);
    EXPECT_EQ((*list)[2].serialNumber, 65535);
    EXPECT_EQ((*list)[2].group, 16);
}

TEST(InstrumentList, EachModelNameGivesItsDeviceType)
{
    // The index is the expected device type. The -0 models come first, so 7331-1 is 3 + 2 = 5.
    const char* models[] = {"7311-0", "7321-0", "7331-0", "7311-1", "7321-1", "7331-1"};
    for (uint8_t type = 0; type < 6; ++type) {
        std::string error;
        const auto list = parseInstrumentList(std::string("1=") + models[type] + "/1", error);
        ASSERT_TRUE(list) << models[type] << ": " << error;
        EXPECT_EQ(list->front().deviceType, type) << models[type];
        EXPECT_EQ(modelName(type), models[type]);
    }
    EXPECT_EQ(modelName(6), "");
}

TEST(InstrumentList, SeedsFromTheSerialNumberAndTakesTheSourceOfTheNode)
{
    std::string error;
    const auto list = parseInstrumentList("1=7311-0/17,2=7311-0/18,5=7311-0/19", error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ((*list)[0].seed, 17u);
    EXPECT_EQ((*list)[1].seed, 18u);
    EXPECT_EQ((*list)[0].source, Source::Cs137);
    EXPECT_EQ((*list)[1].source, Source::Co60);
    EXPECT_EQ((*list)[2].source, Source::Am241);
}

TEST(InstrumentList, DefaultIsTheListOfPlainSim)
{
    std::string error;
    const auto list = parseInstrumentList("1=7331-1/1201,2=7321-0/1202,5=7311-1/1205", error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(defaultInstruments(), *list);
}

struct MalformedList {
    const char* list;
    // Matched as a case-sensitive substring, so "node" is not satisfied by the "NODE" of the
    // format text.
    const char* errorMentions;
};

class InstrumentListRefuses : public ::testing::TestWithParam<MalformedList> {};

TEST_P(InstrumentListRefuses, WithAMessageNamingTheFault)
{
    std::string error;
    EXPECT_FALSE(parseInstrumentList(GetParam().list, error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// A trailing comma counts as a further item that lacks its parts. The last case starts with a good
// item, so the message has to quote the one that failed.
INSTANTIATE_TEST_SUITE_P(
    Malformed, InstrumentListRefuses,
    ::testing::Values(MalformedList{"", "NODE=MODEL/SERIAL"}, MalformedList{"1=7331-1", "NODE=MODEL/SERIAL"},
                      MalformedList{"7331-1/1201", "NODE=MODEL/SERIAL"},
                      MalformedList{"1=7331-1/1201,", "NODE=MODEL/SERIAL"}, MalformedList{"0=7331-1/1", "node"},
                      MalformedList{"16=7331-1/1", "node"}, MalformedList{"x=7331-1/1", "node"},
                      MalformedList{"+1=7331-1/1", "node"}, MalformedList{" 1=7331-1/1", "node"},
                      MalformedList{"1=7341-1/1", "model"}, MalformedList{"1=/1", "model"},
                      MalformedList{"1=7331-1/", "serial"}, MalformedList{"1=7331-1/65536", "serial"},
                      MalformedList{"1=7331-1/12a", "serial"}, MalformedList{"1=7331-1/-1", "serial"},
                      MalformedList{"1=7331-1/1,1=7311-0/2", "twice"},
                      MalformedList{"1=7331-1/1,2=7311-0", "item \"2=7311-0\""}));

} // namespace
} // namespace morvane::sim
