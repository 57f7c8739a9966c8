/*
 * Tells a file's encoding from its leading mark, then splits, decodes and encodes its lines to
 * suit. Of() fixes the kind, and the other methods work by it in units of one or two bytes;
 * UnitAt() hides the byte order, so line ends are compared as whole units. No method strips the
 * mark: MarkSize() tells how many bytes it takes.
 */
#include "profile/fileencoding.h"

#include "profile/codepage.h"

namespace morvane::profile {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";
constexpr char16_t LineFeed = u'\n';
constexpr char16_t CarriageReturn = u'\r';
constexpr int ByteBits = 8;
constexpr unsigned ByteMask = 0xFF;

} // namespace

TFileEncoding::TFileEncoding(TKind kind, size_t markSize) : kind(kind), markSize(markSize)
{
}

TFileEncoding TFileEncoding::Of(std::string_view content)
{
    if (content.starts_with(Utf16LittleEndianMark)) {
        return {TKind::Utf16LittleEndian, Utf16LittleEndianMark.size()};
    }
    if (content.starts_with(Utf16BigEndianMark)) {
        return {TKind::Utf16BigEndian, Utf16BigEndianMark.size()};
    }
    // Without a UTF-16 mark, UTF-8 and Windows-1252 are not told apart here; Text() leaves that to
    // LineText(), line by line.
    return {TKind::Bytes, content.starts_with(Utf8Mark) ? Utf8Mark.size() : 0};
}

size_t TFileEncoding::MarkSize() const
{
    return markSize;
}

size_t TFileEncoding::UnitSize() const
{
    return kind == TKind::Bytes ? 1 : 2;
}

TFileEncoding::TLineSplit TFileEncoding::FirstLine(std::string_view text) const
{
    const size_t unit = UnitSize();
    const size_t feed = FindLineFeed(text);
    const size_t end = feed == std::string_view::npos ? text.size() : feed + unit;
    size_t body = feed == std::string_view::npos ? text.size() : feed;
    // All carriage returns just before the feed, or before the end of text when there is none, go
    // to the line end. The three parts joined give text again: "ab\r\n" splits into "ab", "\r\n"
    // and an empty rest.
    while (body >= unit && UnitAt(text, body - unit) == CarriageReturn) {
        body -= unit;
    }
    return {text.substr(0, body), text.substr(body, end - body), text.substr(end)};
}

bool TFileEncoding::EndsWithLineFeed(std::string_view end) const
{
    // The end of a last line without a feed may be empty, so its size is tested before the
    // subtraction.
    return end.size() >= UnitSize() && UnitAt(end, end.size() - UnitSize()) == LineFeed;
}

std::string TFileEncoding::Text(std::string_view body) const
{
    if (kind == TKind::Bytes) {
        return LineText(body);
    }
    std::u16string units(body.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Built from bytes, so neither the host's byte order nor the alignment of body matters.
        units[i] = UnitAt(body, 2 * i);
    }
    return Utf8FromUtf16(units);
}

// Encodes the text alone and adds neither mark nor line end.
std::string TFileEncoding::Bytes(std::string_view text) const
{
    if (kind == TKind::Bytes) {
        return std::string(text);
    }
    const bool bigEndian = kind == TKind::Utf16BigEndian;
    std::string bytes;
    for (const char16_t unit : Utf16FromUtf8(text)) {
        const auto high = static_cast<char>(unit >> ByteBits);
        const auto low = static_cast<char>(unit & ByteMask);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

char16_t TFileEncoding::UnitAt(std::string_view text, size_t offset) const
{
    // Goes through unsigned char because plain char may be signed: 0xE9 would otherwise widen to
    // 0xFFE9 and spoil the high byte.
    const auto byte = [&](size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(text[offset + i])); };
    switch (kind) {
    case TKind::Utf16LittleEndian:
        return static_cast<char16_t>(byte(0) | (byte(1) << ByteBits));
    case TKind::Utf16BigEndian:
        return static_cast<char16_t>((byte(0) << ByteBits) | byte(1));
    case TKind::Bytes:
        break;
    }
    return byte(0);
}

// A byte of a 16-bit unit may have the line feed's value; only a whole unit
// ends a line.
size_t TFileEncoding::FindLineFeed(std::string_view text) const
{
    if (kind == TKind::Bytes) {
        return text.find(static_cast<char>(LineFeed));
    }
    // Steps by whole units, so the 0x0A in little-endian 0A 01 (U+010A) is no match. Adding to
    // offset, not subtracting from the size, keeps an empty text from wrapping around.
    for (size_t offset = 0; offset + 1 < text.size(); offset += 2) {
        if (UnitAt(text, offset) == LineFeed) {
            return offset;
        }
    }
    return std::string_view::npos;
}

} // namespace morvane::profile
