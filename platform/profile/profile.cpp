/*
 * Reads and writes single settings through one parsed file that the whole process shares. Each
 * call takes the lock, gets the document from the cache and finishes with it before the lock is
 * released, since the next call may replace that document. A write first refuses names and values
 * that would break the line structure, then changes the document in memory and has the cache put
 * it on disk.
 */
#include "profile/profile.h"

#include "profile/codepage.h"
#include "profile/profilecache.h"

#include <mutex>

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
    // A key such as [a would make the line [a=1, which reads as a section header.
    if (!IsPlainName(section) || !IsPlainName(key) || key.starts_with('[')) {
        return false;
    }
    if (HasLineBreak(value) || !IsUtf8(value)) {
        return false;
    }
    // A key line splits at its first equals sign: key a=b with value 1 would read back as key a
    // with value b=1. A section name likewise ends at its first closing bracket.
    return key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos;
}

// The parsed settings file that every call shares, one call at a time.
struct TSharedCache {
    std::mutex Lock;
    TProfileCache Cache;
};

TSharedCache& Shared()
{
    static TSharedCache shared;
    return shared;
}

} // namespace

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const std::filesystem::path& file)
{
    TSharedCache& shared = Shared();
    const std::lock_guard lock(shared.Lock);
    const TProfileDocument* document = shared.Cache.Document(file);
    if (document == nullptr) {
        return std::string(defaultValue);
    }
    return document->Value(section, key).value_or(std::string(defaultValue));
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file)
{
    if (!WritesBack(section, key, value)) {
        return false;
    }
    TSharedCache& shared = Shared();
    const std::lock_guard lock(shared.Lock);
    TProfileDocument* document = shared.Cache.Document(file);
    if (document == nullptr) {
        return false;
    }
    document->SetValue(section, key, value);
    // When this fails the cache drops the changed document, so a later read does not return a
    // value that never reached the disk.
    return shared.Cache.WriteBack();
}

} // namespace morvane::profile
