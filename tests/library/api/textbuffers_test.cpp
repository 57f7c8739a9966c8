/*
 * Checks that the two text calls keep separate fixed buffers: a later call reuses the same pointer
 * and changes the text behind it, but leaves the other buffer alone.
 */
#include "api/textbuffers.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(TextBuffersTest, EachBufferHoldsItsLastText)
{
    const char16_t* first = ReturnText(u"first");
    const char16_t* version = ReturnVersionText(u"version");
    EXPECT_EQ(ReturnText(u"second"), first);
    EXPECT_EQ(std::u16string(first), u"second");
    EXPECT_EQ(std::u16string(version), u"version");
}

TEST(TextBuffersTest, LongerTextsAreCutToFit)
{
    const std::u16string shared = ReturnText(std::u16string(60, u'a'));
    EXPECT_EQ(shared, std::u16string(SharedTextUnits - 1, u'a'));
    const std::u16string version = ReturnVersionText(std::u16string(300, u'v'));
    EXPECT_EQ(version, std::u16string(VersionTextUnits - 1, u'v'));
    // One unit below the buffer size is the longest text kept whole.
    EXPECT_EQ(std::u16string(ReturnVersionText(std::u16string(VersionTextUnits - 1, u'w'))).size(),
              VersionTextUnits - 1);
}

} // namespace
} // namespace morvane
