// An INI text held in memory, line by line, with the lookup and update rules
// of the classic profile functions: sections and keys match without regard to
// letter case, the first of duplicate sections or keys counts, and an update
// changes one line (or adds what is missing) and leaves every other line as it
// was, line ends included. It holds the text in UTF-8: a file that is not
// UTF-8 is read as Windows-1252, and so comes back whole in UTF-8.
#pragma once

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
        std::string End; // "\r\n", "\n", or empty for a last line without one
    };

    std::optional<size_t> FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    std::optional<size_t> FindKey(size_t header, std::string_view key) const;
    size_t LastContentLine(size_t header) const;
    void InsertLine(size_t position, std::string text);

    std::string byteOrderMark; // kept before the first line, but never part of a name
    std::vector<TLine> lines;
    std::string lineEnd; // the file's own line end, used for added lines
};

} // namespace morvane::profile
