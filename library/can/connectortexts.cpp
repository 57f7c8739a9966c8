/*
 * Joins language texts with numbers into messages for the operator. A failed init is looked up in
 * a small table that picks the text and says whether the code follows it; a bus error carries its
 * code and the time waited in every case.
 */
#include "can/connectortexts.h"

#include "texts/languagemanager.h"

namespace morvane {
namespace {

struct InitFailure {
    uint32_t result;
    // A pointer to member keeps the table constant while the text itself is read from the language
    // object at each call.
    std::u16string TLanguageManager::*text;
    bool withCode;
};

constexpr InitFailure InitFailures[] = {
    {0x0200, &TLanguageManager::TextDriverNotFound, false},
    {0x1400, &TLanguageManager::TextHardwareNotFound, false},
    {0x2000, &TLanguageManager::TextInitError, true},
};
// Its 0 is never compared; the code shown is the one the caller passed in.
constexpr InitFailure OtherInitFailure = {0, &TLanguageManager::TextUndefinedInitError, true};

const InitFailure& FindInitFailure(uint32_t result)
{
    for (const InitFailure& failure : InitFailures) {
        if (failure.result == result)
            return failure;
    }
    return OtherInitFailure;
}

std::u16string Decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string CodeText(uint32_t code)
{
    return Hex(code) + u"H";
}

} // namespace

std::u16string Hex(uint32_t value)
{
    constexpr char16_t Digits[] = u"0123456789ABCDEF";
    constexpr int MinimumDigits = 4;
    std::u16string text;
    // Digits come out lowest first, so each is put in front. Counting them keeps the loop going
    // once value is 0: 0x2A yields A, 2, 0, 0 and reads 002A.
    for (int shown = 0; value != 0 || shown < MinimumDigits; ++shown) {
        text.insert(text.begin(), Digits[value % 16]);
        value /= 16;
    }
    return text;
}

std::u16string InitFailureText(const TLanguageManager& language, uint32_t initResult)
{
    const InitFailure& failure = FindInitFailure(initResult);
    std::u16string text = language.*failure.text;
    if (failure.withCode)
        text += CodeText(initResult);
    return text;
}

std::u16string BusErrorText(const TLanguageManager& language, uint32_t busStatus,
                            std::chrono::steady_clock::duration waited)
{
    using namespace std::chrono;
    // The parts are written without leading zeros, so 2005 ms reads 0:0:2:5.
    const hh_mm_ss<milliseconds> parts(duration_cast<milliseconds>(waited));
    return language.TextBusError + CodeText(busStatus) + u" \r\nhh:mm:sec:msec=" + Decimal(parts.hours().count()) +
           u":" + Decimal(parts.minutes().count()) + u":" + Decimal(parts.seconds().count()) + u":" +
           Decimal(parts.subseconds().count());
}

} // namespace morvane
