// How a settings file holds its text, as its first bytes tell. A byte-order
// mark of UTF-16, little or big endian, makes it a file of 16-bit units, as
// the Windows profile functions read and write such a file (one that a
// Windows editor saved as Unicode). Any other file is one of bytes, each line
// in UTF-8 when it is well-formed UTF-8 and in Windows-1252 when it is not: a
// file brought over from Windows holds its names in that code page, and a
// file edited by hand may hold lines of both.
//
// Lines end at a line feed. The carriage returns right before it, and those
// at the very end of the file, belong to the line's end and not to its text,
// so that CR CR LF (a CRLF file converted once more on its way) ends a line
// as CRLF does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane::profile {

class TFileEncoding {
public:
    // The encoding that the file content's first bytes tell.
    static TFileEncoding Of(std::string_view content);

    // The byte-order mark's bytes at the start of the file, which are part of no line.
    size_t MarkSize() const;
    // The bytes of a unit, 1 or 2: a line holds whole units.
    size_t UnitSize() const;

    struct TLineSplit {
        std::string_view Body; // the line without its end, as the file holds it
        std::string_view End;  // carriage returns and line feed, as the file holds them
        std::string_view Rest; // the lines after it
    };
    // The first line of text that holds whole units and is not empty.
    TLineSplit FirstLine(std::string_view text) const;
    // Whether a line's end has its line feed (the last line of a file may lack it).
    bool EndsWithLineFeed(std::string_view end) const;

    // A line's body as UTF-8 text.
    std::string Text(std::string_view body) const;
    // UTF-8 text as the file holds it.
    std::string Bytes(std::string_view text) const;

private:
    enum class TKind { Bytes, Utf16LittleEndian, Utf16BigEndian };

    TFileEncoding(TKind kind, size_t markSize);
    char16_t UnitAt(std::string_view text, size_t offset) const;
    size_t FindLineFeed(std::string_view text) const;

    TKind kind;
    size_t markSize;
};

} // namespace morvane::profile
