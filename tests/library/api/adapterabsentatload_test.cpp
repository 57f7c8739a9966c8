// The library loaded where the CAN interface does not exist: the process runs
// with MORVANE_CAN=socketcan:nosuchcan0 from its start.
#include "MorvaneAPI32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::u16string Text(const char16_t* text)
{
    return text;
}

TEST(AdapterAbsentAtLoadTest, LoadsWithoutAdapter)
{
    EXPECT_EQ(MorvaneCANUSBHwAvailable(), -1);
    EXPECT_EQ(MorvaneCANUSBIsConnected(), -1);
    EXPECT_EQ(Text(MorvaneGetCANNetName()), u"NET INVALID");
    EXPECT_EQ(Text(MorvaneGetCANFunction()), u"init()");
    EXPECT_EQ(MorvaneGetCANBusState(), -1);
    EXPECT_EQ(MorvaneNetScan(), -1);
    EXPECT_EQ(MorvaneGetNumofDevices(), 0);
}

// The text built while loading is English and stays so until the next init.
TEST(AdapterAbsentAtLoadTest, LoadTimeTextKeepsItsLanguage)
{
    const uint8_t german = 0;
    ASSERT_EQ(MorvaneDLLSelectLanguage(&german), 0);
    EXPECT_EQ(Text(MorvaneCANUSBVersion()), u"PCAN Hardware not located");
    EXPECT_EQ(MorvaneCANUSBInit(), -1);
    EXPECT_EQ(Text(MorvaneCANUSBVersion()), u"PCAN Hardware nicht gefunden");
}

} // namespace
