// An INI text held in memory, line by line, with the lookup and update rules
// of the classic profile functions: sections and keys match without regard to
// letter case, the first of duplicate sections or keys counts, and an update
// changes one line (or adds what is missing) and leaves every other line as it
// was, byte for byte, line ends included.
//
// Each line is held as its text in UTF-8, read in the file's encoding
// (fileencoding.h), and as the bytes the file holds. A line that is written
// or added is put into the file's encoding: UTF-8 in a file of bytes, UTF-16
// in the byte order of a UTF-16 file. The other lines keep their bytes, so a
// line that cannot be read without loss (in a UTF-16 file, a surrogate without
// its pair) stays as it was as long as nothing is written into it.
#pragma once

#include "profile/fileencoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::profile {

class TProfileDocument {
public:
    explicit TProfileDocument(std::string_view fileContent);

    // The value as the profile functions give it: blanks around it removed,
    // and one pair of enclosing quotes (double or single) taken off.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    std::string Content() const;

private:
    struct TLine {
        std::string Text;
        std::optional<std::string> Bytes; // as the file holds it, when that is not Text itself
        std::string End;                  // as the file holds it: carriage returns and line feed, or none
    };

    void ReadLines(std::string_view content);
    TLine Line(std::string text, std::string_view bytes, std::string end) const;
    std::optional<size_t> FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    std::optional<size_t> FindKey(size_t header, std::string_view key) const;
    size_t LastContentLine(size_t header) const;
    void InsertLine(size_t position, std::string text);

    TFileEncoding encoding;
    std::string byteOrderMark; // kept before the first line, but never part of a name
    std::vector<TLine> lines;
    std::string lineEnd; // the file's own line end, used for added lines
    std::string trailer; // a byte that makes no whole unit of a UTF-16 file, kept at its end
};

} // namespace morvane::profile
