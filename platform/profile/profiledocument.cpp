/*
 * Splits a settings file into lines, finds sections and keys by scanning those lines anew at each
 * lookup, and joins them again for writing. FindSection gives the position of a header, and
 * FindKey and LastContentLine scan from there to SectionEnd. InsertLine shifts later positions, so
 * an update finds its place first and changes the lines afterwards. Mark, lines with their ends,
 * and trailer together cover the whole content, so a document without updates gives back the bytes
 * it was made from.
 */
#include "profile/profiledocument.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace morvane::profile {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view NewFileLineEnd = "\r\n";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Compares byte by byte; texts of different length are unequal, as both ends are given to
// std::equal. The cast is needed because std::tolower is undefined for a negative char, which a
// byte of a non-ASCII letter can be.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string_view> SectionName(std::string_view text)
{
    text = Trim(text);
    if (!text.starts_with('[')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Without a closing bracket find gives npos and the rest of the line is the name, so [Main
    // names Main. Text behind the bracket is ignored.
    return Trim(text.substr(0, text.find(']')));
}

struct TKeyLine {
    std::string_view Key;
    std::string_view Value;
};

std::optional<TKeyLine> KeyLine(std::string_view text)
{
    text = Trim(text);
    const size_t equals = text.find('=');
    // A header may hold an equals sign, as in [a=b], and must not count as a key.
    if (equals == std::string_view::npos || text.starts_with('[')) {
        return std::nullopt;
    }
    return TKeyLine{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value)
{
    // The size check keeps a value that is a single quote character from serving as both its
    // opening and closing quote.
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::string KeyLineText(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value);
}

} // namespace

TProfileDocument::TProfileDocument(std::string_view fileContent) : encoding(TFileEncoding::Of(fileContent))
{
    byteOrderMark = fileContent.substr(0, encoding.MarkSize());
    fileContent.remove_prefix(byteOrderMark.size());
    // In a UTF-16 file with 7 bytes after the mark, 6 are split into lines and the last one
    // becomes the trailer.
    const size_t wholeUnits = fileContent.size() - fileContent.size() % encoding.UnitSize();
    trailer = fileContent.substr(wholeUnits);
    ReadLines(fileContent.substr(0, wholeUnits));
    if (lineEnd.empty()) {
        lineEnd = encoding.Bytes(NewFileLineEnd);
    }
}

void TProfileDocument::ReadLines(std::string_view content)
{
    // At most as many lines as bytes 0A: a line feed holds one, as a byte or in its 16-bit unit.
    lines.reserve(static_cast<size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    while (!content.empty()) {
        const TFileEncoding::TLineSplit split = encoding.FirstLine(content);
        lines.push_back(Line(encoding.Text(split.Body), split.Body, std::string(split.End)));
        // The first line that has a line feed decides; a last line without one tells nothing about
        // the file's line end.
        if (lineEnd.empty() && encoding.EndsWithLineFeed(split.End)) {
            lineEnd = split.End;
        }
        content = split.Rest;
    }
}

std::optional<std::string> TProfileDocument::Value(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header) {
        return std::nullopt;
    }
    const auto at = FindKey(*header, key);
    if (!at) {
        return std::nullopt;
    }
    // FindKey gives only positions of lines that KeyLine accepts, so there is a result to
    // dereference.
    return std::string(Unquote(KeyLine(lines[*at].Text)->Value));
}

void TProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const auto header = FindSection(section);
    if (!header) {
        // The header goes in first, and both lines go to the very end, so the key belongs to the
        // new section.
        InsertLine(lines.size(), "[" + std::string(section) + "]");
        InsertLine(lines.size(), KeyLineText(key, value));
        return;
    }
    if (const auto at = FindKey(*header, key)) {
        // The key keeps the spelling it has in the file, while blanks around it and the value are
        // dropped: writing 2 to NAME turns "Name = 1" into "Name=2". The text is a new string
        // because the key is a view into the line replaced next.
        const std::string text = KeyLineText(KeyLine(lines[*at].Text)->Key, value);
        // The line keeps its own end, so a last line without a line feed still has none.
        lines[*at] = Line(text, encoding.Bytes(text), std::move(lines[*at].End));
        return;
    }
    InsertLine(LastContentLine(*header) + 1, KeyLineText(key, value));
}

std::string TProfileDocument::Content() const
{
    std::string content = byteOrderMark;
    for (const TLine& line : lines) {
        content += line.Bytes ? *line.Bytes : line.Text;
        content += line.End;
    }
    return content + trailer;
}

// Bytes that are the text itself (UTF-8 in a file of bytes) are held once.
TProfileDocument::TLine TProfileDocument::Line(std::string text, std::string_view bytes, std::string end) const
{
    std::optional<std::string> kept;
    // They differ for a line in Windows-1252 with non-ASCII letters, for example, or for a
    // non-empty line of a UTF-16 file.
    if (bytes != text) {
        kept.emplace(bytes);
    }
    return {std::move(text), std::move(kept), std::move(end)};
}

std::optional<size_t> TProfileDocument::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].Text);
        if (name && EqualNoCase(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

size_t TProfileDocument::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    // Any header ends the section, even one of the same name, so keys under a duplicate section
    // are not found.
    while (i < lines.size() && !SectionName(lines[i].Text)) {
        ++i;
    }
    return i;
}

std::optional<size_t> TProfileDocument::FindKey(size_t header, std::string_view key) const
{
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const auto line = KeyLine(lines[i].Text);
        if (line && EqualNoCase(line->Key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// New keys go behind the section's last non-blank line, so that the blank
// lines that separate it from the next section stay where they are.
size_t TProfileDocument::LastContentLine(size_t header) const
{
    // Starting at the header covers a section without content: its first key goes right below the
    // header.
    size_t last = header;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (!Trim(lines[i].Text).empty()) {
            last = i;
        }
    }
    return last;
}

void TProfileDocument::InsertLine(size_t position, std::string text)
{
    // A last line without a line feed gets one first, or the added text would run into it: a=1 and
    // b=2 would become a=1b=2.
    if (position == lines.size() && !lines.empty() && !encoding.EndsWithLineFeed(lines.back().End)) {
        lines.back().End += lineEnd;
    }
    const std::string bytes = encoding.Bytes(text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position), Line(std::move(text), bytes, lineEnd));
}

} // namespace morvane::profile
