#include "profile/codepage.h"

#include <array>
#include <cstdint>

namespace morvane::profile {

namespace {

constexpr unsigned char FirstNonAscii = 0x80;
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationBits = 0x80;
constexpr uint32_t PayloadMask = 0x3F;
constexpr int PayloadBits = 6;
constexpr uint32_t LargestCodePoint = 0x10FFFF;
constexpr uint32_t FirstSurrogate = 0xD800;
constexpr uint32_t LastSurrogate = 0xDFFF;

// Bytes 0x80 to 0x9F; the others of 0xA0 and above are Latin-1.
constexpr std::array<char16_t, 32> Windows1252High = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};
constexpr unsigned char FirstLatin1 = 0xA0;

// A lead byte's sequence: its length, the bits it carries and the smallest
// code point that needs that length; length 0 for a byte that leads nothing.
struct TLead {
    size_t Length;
    uint32_t Bits;
    uint32_t Smallest;
};

TLead LeadOf(unsigned char byte)
{
    if ((byte & 0xE0) == 0xC0) {
        return {2, byte & 0x1Fu, 0x80};
    }
    if ((byte & 0xF0) == 0xE0) {
        return {3, byte & 0x0Fu, 0x800};
    }
    if ((byte & 0xF8) == 0xF0) {
        return {4, byte & 0x07u, 0x10000};
    }
    return {0, 0, 0};
}

// The length of the well-formed sequence at the start of text, 0 when there is none.
size_t SequenceLength(std::string_view text)
{
    const TLead lead = LeadOf(static_cast<unsigned char>(text.front()));
    if (lead.Length == 0 || text.size() < lead.Length) {
        return 0;
    }
    uint32_t codePoint = lead.Bits;
    for (size_t i = 1; i < lead.Length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & ContinuationMask) != ContinuationBits) {
            return 0;
        }
        codePoint = (codePoint << PayloadBits) | (byte & PayloadMask);
    }
    const bool surrogate = codePoint >= FirstSurrogate && codePoint <= LastSurrogate;
    return codePoint < lead.Smallest || codePoint > LargestCodePoint || surrogate ? 0 : lead.Length;
}

// A character of the basic plane in UTF-8.
void AppendUtf8(std::string& text, char16_t character)
{
    constexpr char16_t TwoBytesFrom = 0x80;
    constexpr char16_t ThreeBytesFrom = 0x800;
    if (character < TwoBytesFrom) {
        text += static_cast<char>(character);
    } else if (character < ThreeBytesFrom) {
        text += static_cast<char>(0xC0 | (character >> PayloadBits));
        text += static_cast<char>(ContinuationBits | (character & PayloadMask));
    } else {
        text += static_cast<char>(0xE0 | (character >> (2 * PayloadBits)));
        text += static_cast<char>(ContinuationBits | ((character >> PayloadBits) & PayloadMask));
        text += static_cast<char>(ContinuationBits | (character & PayloadMask));
    }
}

char16_t Windows1252Character(unsigned char byte)
{
    return byte >= FirstNonAscii && byte < FirstLatin1 ? Windows1252High[byte - FirstNonAscii] : char16_t{byte};
}

} // namespace

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const size_t length = static_cast<unsigned char>(text.front()) < FirstNonAscii ? 1 : SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string Utf8FromWindows1252(std::string_view text)
{
    std::string converted;
    converted.reserve(text.size());
    for (const char byte : text) {
        AppendUtf8(converted, Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return converted;
}

std::string ProfileText(std::string_view content)
{
    return IsUtf8(content) ? std::string(content) : Utf8FromWindows1252(content);
}

} // namespace morvane::profile
