#include "profile.h"

#include "profiledocument.h"
#include "profilefile.h"

namespace morvane::profile {

namespace {

constexpr std::string_view LineBreaks = "\r\n";

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of(LineBreaks) != std::string_view::npos;
}

bool WritesBack(std::string_view section, std::string_view key, std::string_view value)
{
    if (section.empty() || key.empty() || key.starts_with('[')) {
        return false;
    }
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) {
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
