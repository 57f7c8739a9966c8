// The settings file in the manner of the classic private profile functions,
// on an INI file: "[Section]" lines, "Key=Value" lines, sections and keys
// matched without regard to letter case, the first of duplicates counting.
// Names and values are UTF-8. The file's lines are read each in their own
// encoding: UTF-8, Windows-1252 for a line that is not UTF-8 (one brought
// over from Windows), or UTF-16 in a file that begins with its byte-order
// mark (fileencoding.h). A write changes only the line it writes or adds,
// and puts that line into the file's encoding: UTF-8, or the file's UTF-16.
// Each call sees the file as it is on disk at that moment, though the file is
// parsed only when it has changed (profilecache.h). Nothing here throws; a
// failed write is the false result.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::profile {

// The key's value (blanks around it and one pair of enclosing quotes removed),
// or defaultValue when the file, the section or the key is missing or the
// file cannot be read.
std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             const std::filesystem::path& file);

// Sets the key to value, creating the file, the section or the key as needed;
// every other line stays as it was, byte for byte, and added lines take the
// line end the file already has (CRLF for a new file). False when the file
// could not be read or written, or when a name or the value would not read
// back (a line break anywhere, text that is not UTF-8, an empty name or one
// with blanks around it, "=" in the key or "]" in the section name); the file
// is then unchanged.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file);

} // namespace morvane::profile
