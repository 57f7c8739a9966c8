/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 through single code points: one helper
 * decodes a character, another appends it in the target encoding. The decoders of UTF-8 and UTF-16
 * also tell how many units the character took, and the public loops drop that many until the input
 * is empty. For UTF-8 a length of 0 marks a malformed sequence, which the caller must handle, as
 * dropping 0 bytes would loop forever. The UTF-16 decoder puts in the replacement character itself
 * and always advances.
 */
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
constexpr char32_t LargestCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr int SurrogateBits = 10;
constexpr char32_t SurrogatePayloadMask = 0x3FF;
constexpr char32_t ReplacementCharacter = 0xFFFD;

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
    char32_t Smallest;
};

// The leading one bits give the length: 0xC3 is 110 00011, so it leads two bytes and carries the
// bits 00011. Continuation bytes (0x80 to 0xBF) and 0xF8 and above match no case.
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

bool IsSurrogate(char32_t codePoint)
{
    return codePoint >= FirstSurrogate && codePoint <= LastSurrogate;
}

// One character of UTF-8: its length in bytes, 0 when none is well-formed.
struct TSequence {
    size_t Length;
    char32_t CodePoint;
};

TSequence MultiByteSequence(std::string_view text)
{
    const TLead lead = LeadOf(static_cast<unsigned char>(text.front()));
    // A sequence cut short by the end of text is malformed too, and this check keeps the loop
    // below within text.
    if (lead.Length == 0 || text.size() < lead.Length) {
        return {0, 0};
    }
    char32_t codePoint = lead.Bits;
    for (size_t i = 1; i < lead.Length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & ContinuationMask) != ContinuationBits) {
            return {0, 0};
        }
        // Each continuation byte adds six low bits: E2 82 AC starts at 0x2, becomes 0x82, then
        // 0x20AC, the euro sign.
        codePoint = (codePoint << PayloadBits) | (byte & PayloadMask);
    }
    // The bit patterns alone let bad values through: C0 80 gives 0, below the 0x80 that needs two
    // bytes, and F4 90 80 80 gives 0x110000, above the largest code point.
    const bool wellFormed = codePoint >= lead.Smallest && codePoint <= LargestCodePoint && !IsSurrogate(codePoint);
    return wellFormed ? TSequence{lead.Length, codePoint} : TSequence{0, 0};
}

// The character at the start of text, which is not empty.
TSequence SequenceAt(std::string_view text)
{
    const auto first = static_cast<unsigned char>(text.front());
    return first < FirstNonAscii ? TSequence{1, first} : MultiByteSequence(text);
}

// Writes the shortest form. It checks nothing, so the caller must pass no surrogate and nothing
// above U+10FFFF; both decoders that feed it keep to that.
void AppendUtf8(std::string& text, char32_t codePoint)
{
    constexpr char32_t TwoBytesFrom = 0x80;
    constexpr char32_t ThreeBytesFrom = 0x800;
    // The shift picks which six bits go out: for U+20AC a shift of 6 gives 0x82 and a shift of 0
    // gives 0xAC, after the lead byte 0xE2.
    const auto continuation = [&](int shift) {
        return static_cast<char>(ContinuationBits | ((codePoint >> shift) & PayloadMask));
    };
    if (codePoint < TwoBytesFrom) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < ThreeBytesFrom) {
        text += static_cast<char>(0xC0 | (codePoint >> PayloadBits));
        text += continuation(0);
    } else if (codePoint < FirstSupplementary) {
        text += static_cast<char>(0xE0 | (codePoint >> (2 * PayloadBits)));
        text += continuation(PayloadBits);
        text += continuation(0);
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> (3 * PayloadBits)));
        text += continuation(2 * PayloadBits);
        text += continuation(PayloadBits);
        text += continuation(0);
    }
}

void AppendUtf16(std::u16string& units, char32_t codePoint)
{
    if (codePoint < FirstSupplementary) {
        units += static_cast<char16_t>(codePoint);
        return;
    }
    // The offset fits in 20 bits, ten for each half: U+1F600 has offset 0xF600, which splits into
    // 0x3D and 0x200 and gives D83D DE00.
    const char32_t offset = codePoint - FirstSupplementary;
    units += static_cast<char16_t>(FirstSurrogate + (offset >> SurrogateBits));
    units += static_cast<char16_t>(FirstLowSurrogate + (offset & SurrogatePayloadMask));
}

char16_t Windows1252Character(unsigned char byte)
{
    // The table covers 0x80 to 0x9F only, hence both bounds before the index; other bytes equal
    // their code point.
    return byte >= FirstNonAscii && byte < FirstLatin1 ? Windows1252High[byte - FirstNonAscii] : char16_t{byte};
}

bool IsHighSurrogate(char32_t unit)
{
    return unit >= FirstSurrogate && unit < FirstLowSurrogate;
}

bool IsLowSurrogate(char32_t unit)
{
    return unit >= FirstLowSurrogate && unit <= LastSurrogate;
}

// The character at the start of units, which is not empty: one unit, or a
// pair of surrogates.
TSequence Utf16SequenceAt(std::u16string_view units)
{
    const char32_t first = units.front();
    if (!IsSurrogate(first)) {
        return {1, first};
    }
    // The size is tested before units[1] is read. An unpaired surrogate takes up one unit only, so
    // the unit after it is still decoded on its own.
    if (!IsHighSurrogate(first) || units.size() < 2 || !IsLowSurrogate(units[1])) {
        return {1, ReplacementCharacter};
    }
    // Undoes the split in AppendUtf16: D83D DE00 gives 0x3D and 0x200, so offset 0xF600 and
    // U+1F600.
    const char32_t offset = ((first - FirstSurrogate) << SurrogateBits) | (units[1] - FirstLowSurrogate);
    return {2, FirstSupplementary + offset};
}

} // namespace

bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const size_t length = SequenceAt(text).Length;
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

std::string LineText(std::string_view line)
{
    // The line is judged as a whole: a single malformed byte makes all of it Windows-1252. Pure
    // ASCII reads the same either way.
    return IsUtf8(line) ? std::string(line) : Utf8FromWindows1252(line);
}

std::string Utf8FromUtf16(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    while (!units.empty()) {
        const TSequence character = Utf16SequenceAt(units);
        AppendUtf8(text, character.CodePoint);
        units.remove_prefix(character.Length);
    }
    return text;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string units;
    // Enough for any input: no sequence yields more units than it has bytes, four bytes giving two
    // units and a malformed byte one.
    units.reserve(text.size());
    while (!text.empty()) {
        const TSequence character = SequenceAt(text);
        AppendUtf16(units, character.Length == 0 ? ReplacementCharacter : character.CodePoint);
        // After a malformed start only one byte is dropped, so a good character behind it
        // survives: E2 41 gives U+FFFD, then "A".
        text.remove_prefix(character.Length == 0 ? 1 : character.Length);
    }
    return units;
}

} // namespace morvane::profile
