#include "profile/profile.h"

#include "profile/codepage.h"
#include "profile/profiledocument.h"
#include "profile/profilefile.h"

namespace morvane::profile {

namespace {

constexpr std::string_view LineBreaks = "\r\n";
constexpr std::string_view Blanks = " \t";

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of(LineBreaks) != std::string_view::npos;
}

// A name is read trimmed of blanks: one with blanks around it is never found.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && Blanks.find(name.front()) == std::string_view::npos &&
           Blanks.find(name.back()) == std::string_view::npos && !HasLineBreak(name) && IsUtf8(name);
}

bool WritesBack(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsPlainName(section) || !IsPlainName(key) || key.starts_with('[')) {
        return false;
    }
    if (HasLineBreak(value) || !IsUtf8(value)) {
        return false;
    }
    return key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos;
}

} // namespace

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const std::filesystem::path& file)
{
    const auto content = ReadProfileFile(file);
    if (!content) {
        return std::string(defaultValue);
    }
    return TProfileDocument(*content).Value(section, key).value_or(std::string(defaultValue));
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file)
{
    if (!WritesBack(section, key, value)) {
        return false;
    }
    const auto content = ReadProfileFile(file);
    if (!content) {
        return false;
    }
    TProfileDocument document(*content);
    document.SetValue(section, key, value);
    return ReplaceProfileFile(file, document.Content());
}

} // namespace morvane::profile
