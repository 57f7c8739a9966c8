// The settings file's character set. This layer reads and writes UTF-8; a
// settings file brought over from a Windows installation holds its names and
// identity lines in the Windows code page instead, Windows-1252 (the code
// page of the spectrum files), and is read as such, so that nothing is lost.
#pragma once

#include <string>
#include <string_view>

namespace morvane::profile {

// Well-formed UTF-8 throughout: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

// Each byte as its Windows-1252 character, in UTF-8. The five bytes the code
// page leaves undefined become the control characters of the same number, as
// Windows reads them.
std::string Utf8FromWindows1252(std::string_view text);

// A settings file's content in UTF-8: as it is when it is UTF-8, else read as
// Windows-1252.
std::string ProfileText(std::string_view content);

} // namespace morvane::profile
