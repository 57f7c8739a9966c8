#include "profile/profiledocument.h"

#include "profile/codepage.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace morvane::profile {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view NewFileLineEnd = "\r\n";

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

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
    if (equals == std::string_view::npos || text.starts_with('[')) {
        return std::nullopt;
    }
    return TKeyLine{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

std::string_view Unquote(std::string_view value)
{
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::string KeyLineText(std::string_view key, std::string_view value)
{
    return std::string(key) + "=" + std::string(value);
}

} // namespace

TProfileDocument::TProfileDocument(std::string_view fileContent)
{
    if (fileContent.starts_with(ByteOrderMark)) {
        byteOrderMark = ByteOrderMark;
        fileContent.remove_prefix(ByteOrderMark.size());
    }
    const std::string utf8 = ProfileText(fileContent);
    std::string_view content = utf8;
    while (!content.empty()) {
        const size_t newline = content.find('\n');
        std::string_view text = content.substr(0, newline);
        std::string end;
        if (newline != std::string_view::npos) {
            const bool crlf = text.ends_with('\r');
            text.remove_suffix(crlf ? 1 : 0);
            end = crlf ? "\r\n" : "\n";
            content.remove_prefix(newline + 1);
        } else {
            content = {};
        }
        lines.push_back({std::string(text), end});
    }
    const auto ended = std::find_if(lines.begin(), lines.end(), [](const TLine& line) { return !line.End.empty(); });
    lineEnd = ended != lines.end() ? ended->End : std::string(NewFileLineEnd);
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
    return std::string(Unquote(KeyLine(lines[*at].Text)->Value));
}

void TProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const auto header = FindSection(section);
    if (!header) {
        InsertLine(lines.size(), "[" + std::string(section) + "]");
        InsertLine(lines.size(), KeyLineText(key, value));
        return;
    }
    if (const auto at = FindKey(*header, key)) {
        lines[*at].Text = KeyLineText(KeyLine(lines[*at].Text)->Key, value);
        return;
    }
    InsertLine(LastContentLine(*header) + 1, KeyLineText(key, value));
}

std::string TProfileDocument::Content() const
{
    std::string content = byteOrderMark;
    for (const TLine& line : lines) {
        content += line.Text + line.End;
    }
    return content;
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
    if (position == lines.size() && !lines.empty() && lines.back().End.empty()) {
        lines.back().End = lineEnd;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position), TLine{std::move(text), lineEnd});
}

} // namespace morvane::profile
