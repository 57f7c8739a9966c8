/*
 * Checks the number parsers behind the settings, one taking decimal or hexadecimal text and one
 * decimal only; both give an empty optional for text they refuse.
 */
#include "settings/inivalues.h"

#include <gtest/gtest.h>

#include <optional>

namespace morvane {
namespace {

struct TIntegerCase {
    const char* Text;
    std::optional<int32_t> Expected;
};

// Hexadecimal text is taken as a 32-bit pattern, so 0xFFFFFFFF gives -1, while decimal text must
// lie within the signed range: 2147483648 is refused.
const TIntegerCase IntegerCases[] = {
    {"0", 0},
    {"42", 42},
    {"-1", -1},
    {"+7", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", std::nullopt},
    {"99999999999", std::nullopt},
    {"0x10", 16},
    {"0X1f", 31},
    {"0xFFFFFFFF", -1},
    {"0x102", 258},
    {"0x123456789", std::nullopt},
    {"0x", std::nullopt},
    {"0xG", std::nullopt},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"1 2", std::nullopt},
    {"1.5", std::nullopt},
    {"-", std::nullopt},
};

TEST(IniValues, ReadsIntegersAsDecimalOrHexadecimalAndRefusesTheRest)
{
    for (const TIntegerCase& c : IntegerCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseIniInteger(QString::fromLatin1(c.Text)), c.Expected);
    }
}

TEST(IniValues, CalibrationNumbersAreDecimalOnly)
{
    // The same text gives 16 in ParseIniInteger, so the two parsers cannot be exchanged.
    EXPECT_EQ(ParseDecimalInteger(QStringLiteral("0x10")), std::nullopt);
    EXPECT_EQ(ParseDecimalInteger(QStringLiteral("-25")), -25);
}

} // namespace
} // namespace morvane
