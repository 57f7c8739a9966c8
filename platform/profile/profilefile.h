// Whole-file reading and writing for the settings file. A write replaces the
// file in one step (a sibling file renamed over it), so a full disk or a
// failed write leaves the old file whole; a file that may not be written (a
// read-only one) is refused, as a write in place would be. A settings file
// that is a link stays a link: the file it leads to is written, and made when
// it is not there yet.
#pragma once

#include "profile/filestamp.h"

#include <filesystem>
#include <optional>
#include <string>

namespace morvane::profile {

struct TProfileFileContent {
    std::string Bytes;
    TFileStamp Stamp; // taken before the bytes were read
};

// The file's bytes; empty for a file that does not exist; nothing when the
// file exists but cannot be read.
std::optional<TProfileFileContent> ReadProfileFile(const std::filesystem::path& file);

// False when any step fails; the file then holds what it held before.
bool ReplaceProfileFile(const std::filesystem::path& file, const std::string& content);

} // namespace morvane::profile
